"""FTP server for the transfer tests: pyftpdlib on 127.0.0.1, a port chosen by the system.

Prints "PORT <n>" on stdout once it accepts connections, then serves until killed.
Options make it misbehave the way real servers do: refuse MLSD, drop the data connection
half way through a download, end a download early while still reporting success, never
answer some commands (a stalled server), hang up on them, or drop a session left idle.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class StrictAuthorizer(DummyAuthorizer):
    """Checks the anonymous password too, so a test sees which one the client sent."""

    anonymous_password = None

    def validate_authentication(self, username, password, handler):
        if username == "anonymous" and self.anonymous_password is not None:
            if not self.has_user(username) or password != self.anonymous_password:
                raise AuthenticationFailed("Authentication failed.")
            return
        DummyAuthorizer.validate_authentication(self, username, password, handler)


class CuttingDTP(DTPHandler):
    """Sends at most `limit` bytes of a download, then closes the data connection.

    mode "drop": the transfer is reported as aborted (426), as when a link breaks.
    mode "short": the rest is thrown away and the transfer is reported complete (226).
    """

    limit = None
    mode = "drop"

    def send(self, data):
        if self.receive or self.limit is None:
            return DTPHandler.send(self, data)
        left = self.limit - self.tot_bytes_sent
        if left <= 0:
            if self.mode == "short":
                self.producer_fifo.clear()
            self.handle_close()
            return 0
        return DTPHandler.send(self, data[:left])


def exit_with_parent():
    """Ends the server when the test that started it goes, even if the test crashed:
    stdin is the test's pipe and reads end-of-file then."""
    def watch():
        while sys.stdin.buffer.read(4096):
            pass
        os._exit(0)
    threading.Thread(target=watch, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--anonymous-password")
    parser.add_argument("--no-mlsd", action="store_true")
    parser.add_argument("--cut-after", type=int)
    parser.add_argument("--cut-mode", choices=["drop", "short"], default="drop")
    parser.add_argument("--stall", default="",
                        help="commands never answered, comma-separated (PASS,MLSD,LIST,CWD,RETR)")
    parser.add_argument("--hang-up", default="",
                        help="commands on which the control connection is closed, comma-separated")
    parser.add_argument("--idle-timeout", type=float,
                        help="seconds a session may stay idle before the server closes it"
                             " (it then prints DROPPED on stdout)")
    args = parser.parse_args()
    stalled = {c for c in args.stall.upper().split(",") if c}
    hung_up = {c for c in args.hang_up.upper().split(",") if c}

    logging.basicConfig(level=logging.CRITICAL)

    authorizer = StrictAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.anonymous_password is not None:
        authorizer.add_anonymous(args.root, perm="elr")
        authorizer.anonymous_password = args.anonymous_password

    class Handler(FTPHandler):
        def process_command(self, cmd, *args, **kwargs):
            if cmd in stalled:
                return  # taken, never answered
            if cmd in hung_up:
                self.close()
                return
            FTPHandler.process_command(self, cmd, *args, **kwargs)

        dropped = False

        def handle_timeout(self):
            self.dropped = True
            FTPHandler.handle_timeout(self)

        def close(self):
            FTPHandler.close(self)
            if self.dropped:  # said once the socket is closed, so a test can go on at once
                self.dropped = False
                sys.stdout.write("DROPPED\n")
                sys.stdout.flush()

    Handler.authorizer = authorizer
    Handler.use_sendfile = False
    Handler.auth_failed_timeout = 0
    Handler.permit_foreign_addresses = False
    if args.idle_timeout is not None:
        Handler.timeout = args.idle_timeout
    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items()
                              if k not in ("MLSD", "MLST")}
    if args.cut_after is not None:
        class Dtp(CuttingDTP):
            limit = args.cut_after
            mode = args.cut_mode
        Handler.dtp_handler = Dtp

    exit_with_parent()
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
    # The loop's wait ignores a timer restarted meanwhile: an idle time-out needs a bounded wait.
    server.serve_forever(timeout=0.1 if args.idle_timeout else None)


if __name__ == "__main__":
    main()
