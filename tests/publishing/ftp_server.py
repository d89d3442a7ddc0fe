"""A small FTP server on 127.0.0.1 for the upload tests.

Prints "LISTENING <port>" once it accepts connections. Options shape the peer a test needs:
a user with a password and a permission string, a folder the user may only read, a data connection
that is dropped together with the control connection after some bytes, or a slow data connection.
With --log, every command received, every reply and every transfer's end ("completed=0 bytes=...")
go to that file, the password masked.
"""
import argparse
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

# The receive buffer of a slow server's data connections (the system doubles it).
SLOW_RECEIVE_BUFFER = 32 * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--drop-after", type=int, default=0,
                        help="close the connection after this many bytes of a file arrived")
    parser.add_argument("--bytes-per-second", type=int, default=0,
                        help="read uploads no faster than this")
    parser.add_argument("--read-only", action="append", default=[],
                        help="a folder below the root where the user may only list and read")
    parser.add_argument("--log", help="the file for the server's command and transfer log")
    args = parser.parse_args()

    if args.log:
        handler = logging.FileHandler(args.log)
        handler.setFormatter(logging.Formatter("%(message)s"))
        logger = logging.getLogger("pyftpdlib")
        logger.setLevel(logging.DEBUG)
        logger.addHandler(handler)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)
    for folder in args.read_only:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), "elr", recursive=True)

    class DataHandler(ThrottledDTPHandler):
        read_limit = args.bytes_per_second

        def __init__(self, sock, cmd_channel):
            # A slow server keeps little unread, as a slow line keeps little in flight: without
            # this, the system would take in megabytes for it at once over the loopback.
            if args.bytes_per_second:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, SLOW_RECEIVE_BUFFER)
            super().__init__(sock, cmd_channel)

        def handle_read(self):
            super().handle_read()
            if args.drop_after and self.tot_bytes_received >= args.drop_after:
                control = self.cmd_channel
                self.close()
                control.close()

        # The I/O loop calls handle_read_event, which the base class binds to its own handle_read.
        handle_read_event = handle_read

    class Handler(FTPHandler):
        dtp_handler = DataHandler
        timeout = 30

    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("LISTENING", server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    sys.exit(main())
