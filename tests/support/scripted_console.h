// A console for tests and fuzz targets: keys and lines come from one string,
// exactly as from a pipe, and every byte written is recorded, clears and
// bells included. It is the console the screens use while it lives.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/stream_console.h"
#include "text/byte_source.h"

namespace testing_support {

class RecordingSink : public console::ByteSink {
 public:
  void put(std::string_view bytes) override {
    bytes_.append(bytes);
    ++puts_;
  }
  std::string bytes_;
  int puts_ = 0;
};

// Holds the source and the sink, so they exist before the console uses them.
struct ScriptedStreams {
  explicit ScriptedStreams(std::string input) : source(std::move(input)) {}
  text::StringSource source;
  RecordingSink sink;
};

class ScriptedConsole : private ScriptedStreams, public console::StreamConsole {
 public:
  explicit ScriptedConsole(std::string input)
      : ScriptedStreams(std::move(input)), StreamConsole(source, sink) {
    previous_ = console::use(this);
  }
  ~ScriptedConsole() override { console::use(previous_); }

  // Everything written so far.
  const std::string& output() {
    flush();
    return sink.bytes_;
  }
  // How many pieces the output was handed over in.
  int writes() const { return sink.puts_; }

 private:
  console::Console* previous_;
};

}  // namespace testing_support
