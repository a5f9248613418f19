#include "player/text/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace orb {

bool LineReader::TakeLine(std::string& line) {
    size_t end = buffer_.find('\n');
    if (end == std::string::npos) {
        if (!ended_ || buffer_.empty()) return false;
        end = buffer_.size(); // the last line without a line break
    }
    line = buffer_.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    buffer_.erase(0, end + 1);
    return true;
}

LineReader::Status LineReader::Read(std::string& line, int timeoutMs) {
    for (;;) {
        if (TakeLine(line)) return Status::Line;
        if (ended_) return Status::End;
        pollfd waiting{fd_, POLLIN, 0};
        int ready = ::poll(&waiting, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) return Status::Interrupted;
        if (ready == 0) return Status::Timeout;
        char chunk[4096];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) return Status::Interrupted;
        if (n <= 0) {
            ended_ = true;
        } else {
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
}

} // namespace orb
