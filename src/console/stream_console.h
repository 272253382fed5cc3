// A console over a byte stream: keys are single bytes, lines end at "\n" (a
// "\r\n" pair is one line break), both from the same buffer, so keys and
// lines interleave exactly as the bytes come. Nothing is echoed. Output is
// queued and handed to the sink in one piece before every read.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "text/text_input.h"

namespace console {

// The bytes that clear the screen and put the cursor top left.
inline constexpr std::string_view kClearBytes = "\x1b[H\x1b[2J";

// Where the console's output goes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
};

class StreamConsole : public Console {
 public:
  StreamConsole(text::ByteSource& in, ByteSink& out);
  ~StreamConsole() override;

  void write(std::string_view bytes) override { pending_.append(bytes); }
  void clear() override { pending_.append(kClearBytes); }
  void bell() override { pending_.push_back('\a'); }
  char key() override;
  bool line(std::string& target) override;
  void flush() override;

 protected:
  // Called before a key read and before a line read, for a terminal to
  // switch between its key mode and its line mode.
  virtual void enter_key_mode() {}
  virtual void enter_line_mode() {}
  // Whether a read that met the end of input met it for good. A pipe or a
  // file has one end; on a terminal the end-of-file key ends one read only,
  // and the next read waits for typing again.
  virtual bool ended_for_good() const { return true; }

 private:
  text::TextInput in_;
  ByteSink& out_;
  std::string pending_;
};

}  // namespace console
