#include <chrono>
#include <thread>

#include "platform/curl_web_client.h"
#include "scored/hostile_server.h"
#include "scored/score_server.h"

namespace velumar {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using testing::HasSubstr;

// Counts how often windows were given the time to live.
class CountingEvents : public EventLoop {
 public:
  void ProcessPending() override {}
  void WaitFor(std::chrono::milliseconds time) override {
    ++waits;
    std::this_thread::sleep_for(time);
  }
  void Sleep(std::chrono::milliseconds) override {}
  int waits = 0;
};

class ScoreServiceTest : public ::testing::Test {
 protected:
  std::string Get(const std::string& address, std::string_view target) {
    return client.Get(address, target, [] { return true; });
  }
  // Why a request came to nothing.
  std::string Failure(const std::string& address, std::string_view target) {
    try {
      return "answered: " + Get(address, target);
    } catch (const WebError& error) {
      return error.what();
    }
  }
  static std::string Post(const std::string& name, const std::string& money) {
    return "/zanno/postscore.php?username=" + name + "&score=" + money +
           "&zanno=yes&symbol=ABC&startdate=20050103&enddate=20050630";
  }

  CountingEvents events;
  CurlWebClient client{events, 1s};
};

TEST_F(ScoreServiceTest, ListsTheBestTenAsTheyWerePostedByteForByte) {
  const ScoreServer server({.port = 0, .database = ":memory:", .posts_per_minute = 15});
  const std::string address = "127.0.0.1:" + std::to_string(server.Port()) + "/";
  EXPECT_EQ(Get(address, "/zanno/getscore.php"), "");
  for (int i = 0; i < 9; ++i) Get(address, Post("p" + std::to_string(i), std::to_string(i)));
  Get(address, Post("A  b%41+&c=d#?&score=9 HTTP/1.1 \xC3\xA9", "2012345.5"));
  Get(address, Post("\x1b[2J\t\xE2\x80\xAEx\xFF\\", "-1E+07"));
  Get(address, Post("", "0"));
  const std::string list = Get(address, "/zanno/getscore.php");
  EXPECT_THAT(list,
              testing::StartsWith(
                  " 1.  2,012,345.50  A  b%41+&c=d#?&score=9 HTTP/1.1 \xC3\xA9  ABC  2005-01-03 to "
                  "2005-06-30\r\n 2.  8.00  p8  ABC  "));
  // Of two equal ones the older stands in front.
  EXPECT_THAT(list, testing::EndsWith("\r\n10.  0.00  p0  ABC  2005-01-03 to 2005-06-30"));

  const std::vector<std::pair<std::string, std::string>> refused = {
      {Post(std::string(61, 'n'), "1"), "refused it (400)"},
      {Post("n", "much"), "refused it (400)"},
      {Post("n", "1") + "0", "refused it (400)"},
      {Post(std::string(20'000, 'n'), "1"), "refused it (414)"},
      {"/zanno/", "refused it (404)"},
      {"/zanno/getscore.php\r\nHost: x", "line end"}};
  for (const auto& [target, why] : refused) {
    EXPECT_THAT(Failure(address, target), HasSubstr(why)) << target;
  }
  // Twelve were taken; those that were no scores don't count.
  for (int i = 0; i < 3; ++i) Get(address, Post("last", "1"));
  EXPECT_THAT(Failure(address, Post("one too many", "1")), HasSubstr("(429)"));
}

TEST(Score, ShowsOnAnyScreen) {
  EXPECT_EQ(
      ScoreLine(3, {"\x1b[2J\xE2\x80\xAE\xFFz\\ \xC3\xA9", -12.5, "A\n", 20050103, 20050104}),
      " 3.  -12.50  \\x1B[2J\\xE2\\x80\\xAE\\xFFz\\\\ \xC3\xA9  A\\x0A  2005-01-03 to 2005-01-04");
}

TEST_F(ScoreServiceTest, OutlivesHostileServersInBoundedTimeAndMemory) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  struct Case {
    HostileServer::Manner manner;
    std::string why;
  };
  const std::vector<Case> cases = {
      {{.first = ""}, "nobody answered within 1 second"},
      {{.first = ok + "\r\n", .again = "x", .pause_ms = 50}, "nobody answered within 1 second"},
      {{.first = ok + "\r\n", .again = mebibyte}, "too long"},
      {{.first = ok + "Content-Length: 99999999999\r\n\r\n", .again = mebibyte}, "too long"},
      {{.first = ok, .again = "X: " + std::string(1000, 'y') + "\r\n"}, "too long"},
      {{.first = ok + "X: ", .again = mebibyte}, "failed"},
      {{.first = std::string("\0\xFF\x01", 3), .again = mebibyte}, "failed"},
      {{.first = "", .hangs_up = true}, "failed"},
      {{.first = "HTTP/1.1 302 F\r\nLocation: /other\r\nContent-Length: 0\r\n\r\n"},
       "elsewhere (302)"},
      {{.first = "HTTP/1.1 500 E\r\nContent-Length: 0\r\n\r\n"}, "refused it (500)"}};
  for (const Case& one : cases) {
    HostileServer server(one.manner);
    events.waits = 0;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_THAT(Failure(server.Address(), "/zanno/getscore.php"), HasSubstr(one.why));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s) << one.why;
    EXPECT_GT(events.waits, 0) << one.why;
    EXPECT_LT(server.Sent(), 16 * mebibyte.size()) << one.why;
    EXPECT_EQ(server.Connections(), 1) << one.why;
  }
  HostileServer binary({.first = ok + "Content-Length: 5\r\n\r\n" + std::string("a\0\xFF\r\n", 5)});
  EXPECT_EQ(Get(binary.Address(), "/"), std::string("a\0\xFF\r\n", 5));
}

TEST_F(ScoreServiceTest, GivesUpWhenItIsNoLongerWantedAndSaysWhatIsWrongWithAnAddress) {
  HostileServer silent({.first = ""});
  CurlWebClient patient(events);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_THROW(patient.Get(silent.Address(), "/", [this] { return events.waits < 5; }), WebError);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  for (const std::string address : {"https://a.example", "file:///etc/passwd", "http://", "a b",
                                    "http://me:secret@a.example", "http://a.example/?q=1"}) {
    EXPECT_THAT(Failure(address, "/"), HasSubstr(address));
  }
  EXPECT_THAT(Failure("http://127.0.0.1:1", "/"), HasSubstr("can't be reached"));
}

}  // namespace
}  // namespace velumar
