# Throw-away FTP server of the tests: the update server's account, passive mode, one folder.
# An optional third argument sends every file at that many bytes per second.
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

port = int(sys.argv[1])
wurzel = sys.argv[2]
konten = DummyAuthorizer()
konten.add_user("ymbzbllf", "beetfolien", wurzel, perm="elradfmwMT")
FTPHandler.authorizer = konten
FTPHandler.passive_ports = None  # any free port
FTPHandler.banner = "Kep Testserver"
if len(sys.argv) > 3:
    ThrottledDTPHandler.write_limit = int(sys.argv[3])
    FTPHandler.dtp_handler = ThrottledDTPHandler
server = FTPServer(("127.0.0.1", port), FTPHandler)
server.serve_forever(handle_exit=True)
