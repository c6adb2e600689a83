#!/usr/bin/python3
# Stands in for vantora-query where a test needs a worker that misbehaves. It reads the key and
# the statement as the real one does; FAKE_WORKER says what it then sends.
import ctypes, os, resource, struct, sys, time

def request():
    size = struct.unpack('<I', sys.stdin.buffer.read(4))[0]
    return sys.stdin.buffer.read(size)

def frame(kind, body):
    sys.stdout.buffer.write(kind + struct.pack('<I', len(body)) + body)

def heads(names):
    body = struct.pack('<I', len(names))
    for n in names:
        b = n.encode()
        body += struct.pack('<I', len(b)) + b
    frame(b'H', body)

def text_row(values):
    frame(b'R', b''.join(b'\x03' + struct.pack('<I', len(v)) + v for v in (x.encode() for x in values)))

key, sql = request().decode(), request().decode()
mode = os.environ.get('FAKE_WORKER', '')
if mode == 'echo':
    libc = ctypes.CDLL(None)
    signal = ctypes.c_int(0)
    libc.prctl(2, ctypes.byref(signal))  # PR_GET_PDEATHSIG
    seen = open('/proc/self/cmdline', 'rb').read() + open('/proc/self/environ', 'rb').read()
    values = [key, sql, str(key.encode() in seen), str(resource.getrlimit(resource.RLIMIT_AS)[0]),
              str(resource.getrlimit(resource.RLIMIT_CORE)[0]), str(resource.getrlimit(resource.RLIMIT_FSIZE)[0]),
              str(signal.value)]
    heads(['KEY', 'SQL', 'KEYSEEN', 'AS', 'CORE', 'FSIZE', 'DEATHSIG'])
    text_row(values)
    frame(b'D', b'')
elif mode == 'flood':  # rows without end, whatever the bounds
    heads(['A'])
    while True:
        text_row(['x' * 1000])
elif mode == 'huge':  # a row announced bigger than any bound, then nothing
    heads(['A'])
    sys.stdout.buffer.write(b'R' + struct.pack('<I', 1 << 30))
    sys.stdout.flush()
    time.sleep(60)
elif mode == 'garbage':
    sys.stdout.buffer.write(b'Z\x00\x00\x00\x00')
    sys.stdout.flush()
    time.sleep(60)
elif mode == 'vanish':  # the heads, then an end without an answer
    heads(['A'])
    sys.stdout.flush()
    sys.exit(1)
