"""A small FTP server on 127.0.0.1 for the upload tests.

Prints "LISTENING <port>" once it accepts connections. Options shape the peer a test needs:
a user with a password and a permission string, a data connection that is dropped together with
the control connection after some bytes, or a slow data connection.
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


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
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)

    class DataHandler(ThrottledDTPHandler):
        read_limit = args.bytes_per_second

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
