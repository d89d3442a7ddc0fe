"""A small FTP server on 127.0.0.1 for the upload tests.

Prints "LISTENING <port>" once it accepts connections. Options shape the peer a test needs:
a user with a password and a permission string, a folder the user may only read, a data connection
that is dropped together with the control connection after some bytes, a disk that fills up after
some bytes of a file, or a slow data connection.
With --log, every command received, every reply and every transfer's end ("completed=0 bytes=...")
go to that file, the password masked.
"""
import argparse
import errno
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

# The receive buffer of a slow server's data connections (the system doubles it).
SLOW_RECEIVE_BUFFER = 32 * 1024


class FullDiskFile:
    """A file being written on a disk with room for only so many bytes more."""

    def __init__(self, file, room):
        self._file = file
        self._room = room
        self.full = False

    def write(self, data):
        if len(data) > self._room:
            self._file.write(data[:self._room])
            self._room = 0
            self.full = True
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        self._room -= len(data)
        return self._file.write(data)

    def __getattr__(self, name):
        return getattr(self._file, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--drop-after", type=int, default=0,
                        help="close the connection after this many bytes of a file arrived")
    parser.add_argument("--disk-full-after", type=int, default=0,
                        help="fail the writes of a file with a full disk after this many bytes")
    parser.add_argument("--disk-full-reply", type=int, default=426,
                        help="the reply code that reports the full disk (426 or, as some servers say, 452)")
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
            if args.disk_full_after and not isinstance(self.file_obj, FullDiskFile):
                self.file_obj = FullDiskFile(self.file_obj, args.disk_full_after)
            super().handle_read()
            if args.drop_after and self.tot_bytes_received >= args.drop_after:
                control = self.cmd_channel
                self.close()
                control.close()

        def handle_error(self):
            # pyftpdlib words a failed write itself, without the system's reason.
            if self.file_obj is not None and getattr(self.file_obj, "full", False):
                self._resp = ("%d Insufficient storage space; transfer aborted." % args.disk_full_reply,
                              logging.getLogger("pyftpdlib").warning)
                self.close()
                return
            super().handle_error()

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
