#include "platform/files/write_all.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace mivo {
namespace {

// Everything that arrives at the reading end of a pipe until the writing end is closed.
std::string ReadToEnd(int fd, std::size_t chunk) {
  std::string all;
  std::string buffer(chunk, '\0');
  ssize_t n;
  while ((n = ::read(fd, buffer.data(), buffer.size())) != 0) {
    if (n > 0) all.append(buffer, 0, static_cast<std::size_t>(n));
  }
  return all;
}

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

TEST(WriteAll, EveryByteArrivesInOrder) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4 << 20}}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string bytes = Pattern(size);
    std::string received;
    std::thread reader([&] { received = ReadToEnd(fds[0], 1000); });
    EXPECT_TRUE(WriteAll(fds[1], bytes)) << size;
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(received, bytes) << size;
  }
}

volatile sig_atomic_t alarms = 0;
void CountAlarm(int) { alarms = alarms + 1; }

// A timer interrupts the writer again and again while a slow reader keeps the pipe full:
// the interrupted and partial writes are carried on.
TEST(WriteAll, GoesOnAfterSignalsInterruptIt) {
  struct sigaction action {};
  action.sa_handler = CountAlarm;  // no SA_RESTART: a blocked write(2) is interrupted
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);
  sigset_t alarmOnly, unchanged;
  sigemptyset(&alarmOnly);
  sigaddset(&alarmOnly, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &alarmOnly, &unchanged);  // the reader never gets the signal

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string bytes = Pattern(8 << 20);
  std::string received;
  std::thread reader([&] { received = ReadToEnd(fds[0], 512); });
  ::pthread_sigmask(SIG_SETMASK, &unchanged, nullptr);
  itimerval everyMillisecond{{0, 1000}, {0, 1000}};
  ::setitimer(ITIMER_REAL, &everyMillisecond, nullptr);
  bool written = WriteAll(fds[1], bytes);
  itimerval stop{};
  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  ::sigaction(SIGALRM, &previous, nullptr);

  EXPECT_TRUE(written);
  EXPECT_GT(alarms, 0);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes);
}

TEST(WriteAll, FailsWithTheReasonInErrno) {
  EXPECT_FALSE(WriteAll(-1, "x"));
  EXPECT_EQ(errno, EBADF);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ::sigaction(SIGPIPE, &ignore, &previous);
  EXPECT_FALSE(WriteAll(fds[1], "nobody reads this"));
  EXPECT_EQ(errno, EPIPE);
  ::sigaction(SIGPIPE, &previous, nullptr);
  ::close(fds[1]);
}

}  // namespace
}  // namespace mivo
