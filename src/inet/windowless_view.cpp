/*
 * Sends the windowless view's error report and retry question to the shared Internet message
 * boxes.
 */
#include "inet/windowless_view.h"

#include "inet/error_report.h"

namespace vl::inet {

void WindowlessView::showErrorReport(std::string_view text) { ShowInternetErrorBox(text); }

bool WindowlessView::askRetry(std::string_view text) { return AskInternetRetryBox(text); }

}  // namespace vl::inet
