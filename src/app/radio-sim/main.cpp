// radio-sim: a simulated radio on a pseudo-terminal. Prints the terminal's
// path on the first line of stdout, then answers the programming protocol on
// it until it has been idle for a while or receives SIGTERM.

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_write.h"
#include "core/file_read.h"
#include "core/radio_image.h"
#include "link/demo_radio.h"
#include "link/simulated_radio.h"
#include "text/licence_text.h"

namespace {

using tolvaro::SimulatedRadio;
using tolvaro::SimulatedRadioConfig;

// Printed whole by --help and after each usage error message.
constexpr std::string_view kUsage =
    "usage: radio-sim [options]\n"
    "Serves a simulated radio on a pseudo-terminal; prints its path first.\n"
    "  --image FILE        initial memory (16384 bytes; default: the demo radio's named channels,\n"
    "                      signalling entries and identity block)\n"
    "  --save FILE         write the memory to FILE on exit\n"
    "  --model TEXT        model code in the identity reply (default ZT-914)\n"
    "  --band CODE         band code (decimal or 0x.., default 49)\n"
    "  --version TEXT      firmware version (default V100)\n"
    "  --features BYTE     feature byte (bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 fourth; default 0xE0\n"
    "                      for the demo radio, 0 with --image)\n"
    "  --state BYTE        state byte (bit 0 killed, bit 1 stunned)\n"
    "  --password TEXT     programming password (up to 4 characters)\n"
    "  --baud N            pace echo and replies at N baud, 8N1\n"
    "  --turnaround MS     delay before each reply (default 0)\n"
    "  --idle-timeout S    exit after S seconds without traffic (default 60)\n"
    "  --no-echo           the cable returns nothing of what the PC sends\n"
    "  --silent            the radio never answers\n"
    "  --identity-once     answer the identity request only right after a wake-up\n"
    "  --drop-reply K      leave out the K-th reply, once\n"
    "  --bad-checksum K    damage the checksum of the K-th data frame sent, once\n"
    "  --resend-request K  answer the K-th data frame received with a resend request, once\n"
    "  --corrupt-write K   store the K-th written block with one byte changed, yet acknowledge it; once\n"
    "  --garbage           answer with noise\n"
    "  --report            on exit, print the traffic seen on a last line of stdout\n"
    "  --vanish-after K    once K replies are out (0: at the first command), close the terminal and exit\n";

// A caught signal also makes ppoll fail with EINTR, so the loop goes round, sees the flag and
// leaves normally, and the memory is still saved and the report printed.
volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// featuresGiven tells an explicit --features 0 apart from no --features, because the demo radio
// takes kDemoRadioFeatures only when none was given.
struct Options {
  SimulatedRadioConfig radio;
  std::optional<std::string> image;
  std::optional<std::string> save;
  std::optional<std::string> password;
  bool featuresGiven = false;
  long baud = 0;
  long turnaroundMs = 0;
  long idleSeconds = 60;
  bool report = false;
  long vanishAfter = -1;  // replies after which the terminal goes away; -1 never
};

// strtol with base 0 takes decimal, 0x hex and leading-zero octal, so "0x31" gives 49 and "010"
// gives 8. An empty text, trailing characters such as "12a", an overflow (ERANGE) or a value
// outside [min, max] is refused, and out is left untouched.
bool ParseNumber(std::string_view text, long min, long max, long& out) {
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

// Returns 2, the exit status for every command-line mistake.
int UsageError(const std::string& why) {
  std::fprintf(stderr, "radio-sim: %s\n%.*s", why.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

// Parses the command line; an exit code when the program must stop.
std::optional<int> Parse(int argc, char** argv, Options& o) {
  // Flags without a value are matched first. Every other word must be followed by a value, which
  // value() consumes by advancing i. A trailing option with nothing after it is reported as a
  // missing value or unknown option, and a bare word is reported as an unexpected argument.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string_view v;
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      std::fwrite(tolvaro::kLicenceLine.data(), 1, tolvaro::kLicenceLine.size(), stdout);
      return 0;
    } else if (arg == "--no-echo") {
      o.radio.echo = false;
    } else if (arg == "--silent") {
      o.radio.silent = true;
    } else if (arg == "--identity-once") {
      o.radio.identityOnlyAfterWakeUp = true;
    } else if (arg == "--garbage") {
      o.radio.garbage = true;
    } else if (arg == "--report") {
      o.report = true;
    } else if (!value(v)) {
      return UsageError(std::string(arg.starts_with("--") ? "missing value or unknown option: "
                                                          : "unexpected argument: ") +
                        std::string(arg));
    } else if (arg == "--image") {
      o.image = std::string(v);
    } else if (arg == "--save") {
      o.save = std::string(v);
    } else if (arg == "--model") {
      if (v.size() > 7) return UsageError("--model takes at most 7 characters");
      o.radio.identity.model = std::string(v);
    } else if (arg == "--version") {
      if (v.size() > 4) return UsageError("--version takes at most 4 characters");
      o.radio.identity.version = std::string(v);
    } else if (arg == "--password") {
      if (v.size() > 4) return UsageError("--password takes at most 4 characters");
      o.password = std::string(v);
    } else if (arg == "--band" || arg == "--features" || arg == "--state") {
      if (!ParseNumber(v, 0, 255, n)) return UsageError(std::string(arg) + " takes a byte value");
      // Picks which of the three identity bytes to set. n is already within 0..255, so the
      // narrowing cast keeps its value.
      auto& field = arg == "--band" ? o.radio.identity.bandCode
                    : arg == "--features" ? o.radio.identity.features
                                          : o.radio.identity.state;
      field = static_cast<std::uint8_t>(n);
      if (arg == "--features") o.featuresGiven = true;
    } else if (arg == "--baud") {
      if (!ParseNumber(v, 1, 4'000'000, o.baud)) return UsageError("--baud takes a positive number");
    } else if (arg == "--turnaround") {
      if (!ParseNumber(v, 0, 60'000, o.turnaroundMs)) return UsageError("--turnaround takes milliseconds");
    } else if (arg == "--idle-timeout") {
      if (!ParseNumber(v, 1, 86'400, o.idleSeconds)) return UsageError("--idle-timeout takes seconds");
    } else if (arg == "--vanish-after") {
      // The same count also makes the radio go silent after that many replies. With 0 it is silent
      // from the start, and the loop exits once the first bytes have arrived.
      if (!ParseNumber(v, 0, 1'000'000, o.vanishAfter)) return UsageError("--vanish-after takes a count");
      o.radio.silentAfter = static_cast<int>(o.vanishAfter);
      if (o.vanishAfter == 0) o.radio.silent = true;
    } else if (arg == "--drop-reply" || arg == "--bad-checksum" || arg == "--resend-request" ||
               arg == "--corrupt-write") {
      if (!ParseNumber(v, 1, 1'000'000, n)) return UsageError(std::string(arg) + " takes a count from 1");
      auto& field = arg == "--drop-reply" ? o.radio.dropReply
                    : arg == "--bad-checksum" ? o.radio.badChecksum
                    : arg == "--resend-request" ? o.radio.resendRequest
                                                : o.radio.corruptWrite;
      field = static_cast<int>(n);
    } else {
      return UsageError("unknown option: " + std::string(arg));
    }
  }
  // Nothing returned means the program goes on with the parsed options.
  return std::nullopt;
}

// A monotonic clock, so a change of wall-clock time cannot move the due times of queued replies.
std::int64_t NowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// due is on the NowMicros scale: the moment the bytes would have finished crossing the wire.
struct Pending {
  std::int64_t due;
  std::vector<std::uint8_t> bytes;
};

// Writes what is due; keeps what the terminal did not take.
void Flush(int fd, std::deque<Pending>& queue, std::int64_t now) {
  // Only the front entry is tried, so an entry never goes out before those queued ahead of it.
  // After a partial write the rest of the entry stays at the front for the next call.
  while (!queue.empty() && queue.front().due <= now) {
    auto& p = queue.front();
    const auto n = ::write(fd, p.bytes.data(), p.bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // Nobody reads the terminal: what cannot be written is lost, as on a line.
      queue.pop_front();
      continue;
    }
    p.bytes.erase(p.bytes.begin(), p.bytes.begin() + n);
    if (!p.bytes.empty()) return;
    queue.pop_front();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto code = Parse(argc, argv, options)) return *code;

  // The radio starts from the parsed settings; its memory is then filled either from the image
  // file or as the demo radio.
  SimulatedRadio radio(options.radio);
  if (options.image) {
    // An image file far larger than an image is refused before it is read.
    const auto read = tolvaro::ReadFileUpTo(*options.image, tolvaro::kSmallFileLimit);
    // A failed read and a file of any size other than one image lead to the same message and exit
    // status 1.
    const auto* bytes = read.Ok() ? &read.bytes : nullptr;
    if (!bytes || bytes->size() != tolvaro::kImageSize) {
      std::fprintf(stderr, "radio-sim: %s is not a %zu-byte memory image\n", options.image->c_str(),
                   tolvaro::kImageSize);
      return 1;
    }
    std::copy(bytes->begin(), bytes->end(), radio.Image().All().begin());
  } else {
    // The demo radio: every feature on unless --features says otherwise.
    tolvaro::MakeDemoRadio(radio, options.radio.identity.bandCode,
                           options.featuresGiven ? options.radio.identity.features : tolvaro::kDemoRadioFeatures);
  }
  if (options.password) radio.SetPassword(*options.password);

  // grantpt and unlockpt must both succeed before the slave side can be opened by a client.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("radio-sim: pseudo-terminal");
    return 1;
  }
  const char* slavePath = ptsname(master);
  if (slavePath == nullptr) {
    std::perror("radio-sim: ptsname");
    return 1;
  }
  // ptsname returns static storage that a later call may overwrite, so the path is copied.
  const std::string path = slavePath;
  // Holding the other end open keeps the terminal alive between clients, and
  // makes it raw so that no byte is translated or echoed by the terminal.
  const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY);
  // If the slave cannot be opened, serving goes on without raw mode and without the held end.
  if (slave >= 0) {
    termios tio{};
    if (tcgetattr(slave, &tio) == 0) {
      cfmakeraw(&tio);
      tcsetattr(slave, TCSANOW, &tio);
    }
  }
  // A nonblocking master means read and write in the loop never stall the pacing; a full terminal
  // makes write fail, and Flush then drops that entry.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  struct sigaction sa{};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  // With SIGPIPE ignored, a write with no reader fails with EPIPE instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  // Wake up on time: the replies are paced to the microsecond.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

  // The path goes out and is flushed before serving starts, so whoever reads the first line of
  // stdout can open the terminal at once.
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  // 8N1: ten bits on the wire per byte.
  auto wireMicros = [baud = options.baud](std::size_t bytes) -> std::int64_t {
    // Ten bits per byte: at 9600 baud, 7 bytes take 7 * 10,000,000 / 9600 = 7291 µs. Without
    // --baud it returns 0, and everything is due at once.
    return baud > 0 ? static_cast<std::int64_t>(bytes) * 10'000'000 / baud : 0;
  };
  const std::int64_t turnaround = options.turnaroundMs * 1000;
  const std::int64_t idleLimit = options.idleSeconds * 1'000'000;
  std::int64_t lastTraffic = NowMicros();
  // These two hold the time each direction of the simulated line is busy until, so commands and
  // replies queue back to back instead of overlapping.
  std::int64_t inFree = 0;   // PC-to-radio direction busy until
  std::int64_t outFree = 0;  // radio-to-PC direction busy until
  std::deque<Pending> queue;
  std::vector<std::uint8_t> buffer(4096);
  std::size_t bytesReceived = 0, replies = 0, replyBytes = 0;

  while (!g_stop) {
    auto now = NowMicros();
    Flush(master, queue, now);
    // lastTraffic moves only on received bytes, so replies still going out do not extend the idle
    // time, but the program does not leave while any are queued.
    if (queue.empty() && now - lastTraffic >= idleLimit) break;
    // The cable is pulled once the replies it was to carry are out.
    if (options.vanishAfter >= 0 && bytesReceived > 0 && replies >= static_cast<std::size_t>(options.vanishAfter) &&
        queue.empty())
      break;
    // The wait lasts until the next queued entry is due, or until the idle limit. With a 60 s
    // limit and the last traffic 10 s ago, it is 50,000,000 µs.
    std::int64_t wait = queue.empty() ? lastTraffic + idleLimit - now : queue.front().due - now;
    if (wait < 0) wait = 0;
    pollfd pfd{master, POLLIN, 0};
    // The microseconds are split into seconds and nanoseconds: 2,500,123 µs becomes {2,
    // 500,123,000}.
    const timespec ts{static_cast<time_t>(wait / 1'000'000), static_cast<long>((wait % 1'000'000) * 1000)};
    const int ready = ppoll(&pfd, 1, &ts, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // A hangup or error makes ppoll return at once with nothing to read; sleeping 1 ms keeps the
    // loop from spinning until the state changes.
    if (ready == 0 || !(pfd.revents & POLLIN)) {
      if (pfd.revents & (POLLHUP | POLLERR)) usleep(1000);
      continue;
    }
    const auto n = ::read(master, buffer.data(), buffer.size());
    // Nothing read, or EAGAIN on the nonblocking master, is simply waited out again.
    if (n <= 0) continue;
    now = NowMicros();
    lastTraffic = now;
    bytesReceived += static_cast<std::size_t>(n);
    const auto out = radio.Receive(std::span(buffer.data(), static_cast<std::size_t>(n)));
    // The command takes its wire time to arrive; its echo comes back meanwhile.
    inFree = std::max(inFree, now) + wireMicros(static_cast<std::size_t>(n));
    if (!out.echo.empty()) queue.push_back({inFree, out.echo});
    // A reply cannot start before its command has fully arrived, nor before the previous replies
    // have finished.
    outFree = std::max(outFree, inFree);
    for (const auto& reply : out.replies) {
      ++replies;
      replyBytes += reply.size();
      // Each reply adds the turnaround and its own wire time: with a 5 ms turnaround, 20 bytes at
      // 9600 baud are due 5000 + 20833 µs after the line is free.
      outFree += turnaround + wireMicros(reply.size());
      queue.push_back({outFree, reply});
    }
  }

  // Failing to save the memory makes the exit status 1, even though serving went well.
  int status = 0;
  if (options.save && !tolvaro::WriteFileAtomically(*options.save, radio.Image().All())) {
    std::fprintf(stderr, "radio-sim: cannot write %s\n", options.save->c_str());
    status = 1;
  }
  if (options.report) {
    // The radio's own log gives the counts of blocks read and written; the byte and reply counts
    // come from this loop.
    const auto& log = radio.History();
    std::printf("traffic: %zu bytes received, %zu replies of %zu bytes, %zu blocks read, %zu blocks written\n",
                bytesReceived, replies, replyBytes, log.reads.size(), log.writes.size());
    std::fflush(stdout);
  }
  // The slave is closed only if it was opened.
  if (slave >= 0) ::close(slave);
  ::close(master);
  return status;
}
