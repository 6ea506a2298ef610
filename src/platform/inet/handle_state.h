#pragma once
// The state behind the client's handles on this system: the session's
// shared state, an FTP connection's link and an HTTP request's exchange.
#ifdef _WIN32
#include "platform/inet/ftp_link_win32.h"
#include "platform/inet/http_exchange_win32.h"
#else
#include "platform/inet/ftp_link.h"
#include "platform/inet/http_exchange.h"
#endif
