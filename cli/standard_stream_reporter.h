// mivo's reporter: every message goes to standard output, or to standard error once the
// pages go to standard output, so that a pipe receives the pages alone. The outside texts
// of a message follow the user's locale (ShownText): in UTF-8, code page 437 bytes such as
// the default escape character become UTF-8; on a terminal their control characters are
// shown instead of acting, while a pipe or a file gets them as they are.
#pragma once

#include "engine/reporter.h"
#include "platform/codepage/shown_text.h"

#include <cstdio>

namespace mivo {

class StandardStreamReporter : public ConsoleReporter {
 public:
  StandardStreamReporter();
  using ConsoleReporter::Console;
  void Console(const Message& text) override;

  // From now on the messages go to standard error.
  void UseStandardError();

 private:
  std::FILE* stream_;
  MessageSink sink_;
};

}  // namespace mivo
