#!/usr/bin/python3
# Stands in for vantora-query where a test needs a worker that misbehaves. It answers the
# program's hello with the program's own version and reads the key and the statement as the
# real one does; FAKE_WORKER says what it then sends, or how it answers the hello instead.
import ctypes, os, resource, struct, sys, time

def request():
    size = struct.unpack('<I', sys.stdin.buffer.read(4))[0]
    return sys.stdin.buffer.read(size)

def frame(kind, body):
    sys.stdout.buffer.write(kind + struct.pack('<I', len(body)) + body)

def done(rows):
    frame(b'D', struct.pack('<q', rows))

mode = os.environ.get('FAKE_WORKER', '')
if mode == 'old':  # the earlier worker, which took the key first: the hello is longer than any key
    if struct.unpack('<I', sys.stdin.buffer.read(4))[0] > 1 << 20:
        sys.exit(2)
    time.sleep(60)
elif mode == 'unhello':  # an answer without a hello
    done(1)
    sys.stdout.flush()
    time.sleep(60)
if sys.stdin.buffer.read(4) != b'\xff\xff\xff\xff':
    sys.exit(2)
version = request()
if mode == 'other':  # a worker of another version, which reads nothing more
    frame(b'V', b'0.0.1')
    sys.stdout.flush()
    time.sleep(60)
frame(b'V', version)
sys.stdout.flush()

key, sql = request().decode(), request().decode()
if mode == 'echo':  # what it was given and how it is bounded, as the file's one piece
    libc = ctypes.CDLL(None)
    signal = ctypes.c_int(0)
    libc.prctl(2, ctypes.byref(signal))  # PR_GET_PDEATHSIG
    seen = open('/proc/self/cmdline', 'rb').read() + open('/proc/self/environ', 'rb').read()
    values = [key, sql, str(key.encode() in seen), str(resource.getrlimit(resource.RLIMIT_AS)[0]),
              str(resource.getrlimit(resource.RLIMIT_CORE)[0]), str(resource.getrlimit(resource.RLIMIT_FSIZE)[0]),
              str(signal.value), ' '.join(sys.argv[5:])]
    frame(b'B', '|'.join(values).encode())
    done(1)
elif mode == 'flood':  # pieces of the file without end, whatever the bounds
    while True:
        frame(b'B', b'x' * 65536)
elif mode == 'huge':  # a piece announced bigger than any frame, then nothing
    sys.stdout.buffer.write(b'B' + struct.pack('<I', 1 << 30))
    sys.stdout.flush()
    time.sleep(60)
elif mode == 'garbage':
    sys.stdout.buffer.write(b'Z\x00\x00\x00\x00')
    sys.stdout.flush()
    time.sleep(60)
elif mode == 'vanish':  # a piece, then an end without an answer
    frame(b'B', b'<table>')
    sys.stdout.flush()
    sys.exit(1)
elif mode == 'killed':  # a piece, then the system ends it
    frame(b'B', b'<table>')
    sys.stdout.flush()
    os.kill(os.getpid(), 9)
elif mode == 'slow':  # pieces now and then, until the program refuses one
    while True:
        frame(b'B', b'x' * 100)
        sys.stdout.flush()
        time.sleep(0.05)
