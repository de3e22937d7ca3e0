#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/virtual_platform.h"
#include "platform/web_client.h"
#include "scoreserver/score_server.h"
#include "support/matchers.h"
#include "support/scratch_folder.h"

namespace velumar {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using std::chrono_literals::operator""h;

sockaddr_in LocalPort(std::uint16_t port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(port),
          .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)},
          .sin_zero = {}};
}

// Returns false once the other end has closed the connection.
bool SendBytes(int connection, const std::string& bytes) {
  return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

// A client that sends any bytes to a port of this machine.
class RawClient {
 public:
  explicit RawClient(std::uint16_t port) {
    const sockaddr_in address = LocalPort(port);
    const timeval patience{5, 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  }
  ~RawClient() { close(socket_); }

  bool Send(const std::string& bytes) const { return SendBytes(socket_, bytes); }
  // Everything until the other end closes the connection, or sends nothing for five seconds.
  std::string ReceiveAll() const {
    std::string received;
    std::array<char, 4096> block{};
    for (ssize_t count = 0; (count = recv(socket_, block.data(), block.size(), 0)) > 0;) {
      received.append(block.data(), static_cast<std::size_t>(count));
    }
    return received;
  }

 private:
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

// A server that answers any request with the given bytes, whether or not they are HTTP.
class HostileServer {
 public:
  struct Answer {
    std::string first;
    std::string repeated = {};  // sent again and again after the first
    int pause_ms = 0;           // between two repeats
    bool hangs_up = false;      // after the first, instead of waiting for the client
  };

  explicit HostileServer(Answer answer) : answer_(std::move(answer)) {
    sockaddr_in address = LocalPort(0);
    socklen_t size = sizeof(address);
    bind(listening_, reinterpret_cast<sockaddr*>(&address), size);
    listen(listening_, 8);
    getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HostileServer() {
    shutdown(listening_, SHUT_RDWR);
    thread_.join();
    close(listening_);
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::size_t Sent() const { return sent_; }  // bytes
  int Connections() const { return connections_; }

 private:
  void Serve() {
    for (int connection = 0; (connection = accept(listening_, nullptr, nullptr)) >= 0;) {
      ++connections_;
      Respond(connection);
      close(connection);
    }
  }
  // Until one side hangs up.
  void Respond(int connection) {
    std::array<char, 4096> request{};
    recv(connection, request.data(), request.size(), 0);
    if (!SendBytes(connection, answer_.first) || answer_.hangs_up) return;
    if (answer_.repeated.empty()) recv(connection, request.data(), request.size(), 0);
    while (!answer_.repeated.empty() && SendBytes(connection, answer_.repeated)) {
      sent_ += answer_.repeated.size();
      std::this_thread::sleep_for(std::chrono::milliseconds(answer_.pause_ms));
    }
  }

  Answer answer_;
  int listening_ = socket(AF_INET, SOCK_STREAM, 0);
  std::uint16_t port_ = 0;
  std::atomic<std::size_t> sent_ = 0;
  std::atomic<int> connections_ = 0;
  std::thread thread_;
};

std::string Post(const std::string& name, const std::string& money) {
  return "/zanno/postscore.php?username=" + name + "&score=" + money +
         "&zanno=yes&symbol=ABC&startdate=20050103&enddate=20050630";
}

struct ScoreServiceTest : testing::Test {
  std::string Get(const std::string& address, std::string_view target) {
    return client->Get(address, target, [] { return true; });
  }
  // The error of a request.
  std::string Failure(const std::string& address, std::string_view target) {
    try {
      return "answered: " + Get(address, target);
    } catch (const WebError& error) {
      return error.what();
    }
  }
  VirtualEventLoop events;
  std::unique_ptr<WebClient> client = SystemWebClient(events, 1s);
};

TEST_F(ScoreServiceTest, ListsTheBestTenByteForByte) {
  const ScoreServer server({.port = 0, .database = ":memory:", .posts_per_minute = 15});
  const std::string address = "127.0.0.1:" + std::to_string(server.Port()) + "/";
  EXPECT_EQ(Get(address, "/zanno/getscore.php"), "");
  for (int i = 0; i < 9; ++i) Get(address, Post("p" + std::to_string(i), std::to_string(i)));
  Get(address, Post("A  b%41+&c=d#?&score=9 HTTP/1.1 \xC3\xA9", "2012345.5"));
  Get(address, Post("x\xFF\\", "-1E+07"));
  Get(address, Post("rich", "1E+12"));
  const std::string list = Get(address, "/zanno/getscore.php");
  EXPECT_THAT(
      list,
      StartsWith(" 1.  1,000,000,000,000.00  rich  ABC  2005-01-03 to 2005-06-30\r\n"
                 " 2.  2,012,345.50  A  b%41+&c=d#?&score=9 HTTP/1.1 \xC3\xA9  ABC  2005-01-03 to "
                 "2005-06-30\r\n 3.  8.00  p8  ABC  "));
  EXPECT_THAT(list, EndsWith("\r\n10.  1.00  p1  ABC  2005-01-03 to 2005-06-30"));

  for (const auto& [target, why] : std::vector<std::pair<std::string, std::string>>{
           {Post(std::string(61, 'n'), "1"),
            "refused it (400): The score was refused: the name is longer than 60 bytes"},
           {Post("n", "much"),
            "refused it (400): The score was refused: the score is not a number"},
           {Post("n", "1e40"), "refused it (400)"},
           {Post(std::string(20'000, 'n'), "1"), "refused it (414)"},  // with a page
           {"/zanno/", "refused it (404)"},
           {"/zanno/getscore.php\r\nHost: x", "line end"}}) {
    EXPECT_THAT(Failure(address, target), HasSubstr(why)) << target;
  }
  // Twelve were accepted; refused posts don't count.
  for (int i = 0; i < 3; ++i) Get(address, Post("last", "1"));
  EXPECT_THAT(Failure(address, Post("one too many", "1")), HasSubstr("(429)"));
}

// Earlier versions accepted such names.
TEST(Score, IsListedInVisibleCharacters) {
  EXPECT_EQ(
      ScoreLine(3, {"\x1b[2J\xE2\x80\xAE\xFFz\\ \xC3\xA9", -12.5, "A\n", 20050103, 20050104}),
      " 3.  -12.50  \\x1B[2J\\xE2\\x80\\xAE\\xFFz\\\\ \xC3\xA9  A\\x0A  2005-01-03 to 2005-01-04");
}

TEST(Score, WithAnInvisibleNameIsRefused) {
  ScoreServer server({.port = 0, .database = ":memory:"});
  const auto answer = [&](const std::string& name) {
    return server.Answer(Post(name, "1"), "a").text;
  };
  const std::pair<std::string, std::vector<std::string>> names[] = {
      {"the name is blank", {"", "   ", "\u00A0\u3000", "\u2800"}},
      {"invisible character (U+",
       {"Ann\u200B", "Ann\t", "\u3164", "\U000E0041nn", "\u2029", "\u200F", "\u009F", "\u206F"}},
      {"Accepted.",
       {"\u00C9ric O'Neill", "\U0001F600", "\xFF\xE2\x80", "\xE0\x82\xA0", "\u2070", "\u00AE",
        std::string(60, 'n')}}};
  for (const auto& [why, written] : names) {
    for (const std::string& name : written) EXPECT_THAT(answer(name), HasSubstr(why)) << name;
  }
}

TEST(ScoreStore, KeepsTheBestThousand) {
  ScoreStore full(":memory:");
  for (int i = 0; i < ScoreStore::kMaxScores; ++i)
    EXPECT_TRUE(full.Add({std::to_string(i), 5, "ABC", 1, 2}));
  EXPECT_FALSE(full.Add({"equal, but later", 5, "ABC", 1, 2}));
  EXPECT_TRUE(full.Add({"better", 6, "ABC", 1, 2}));
  EXPECT_EQ(full.Top(2)[0].name, "better");
  EXPECT_EQ(full.Top(2)[1].name, "0") << "of equal scores the earliest comes first";
  EXPECT_EQ(full.Top(2000).size(), std::size_t{ScoreStore::kMaxScores});
}

// Whoever opens the file after the answer finds the score.
TEST(ScoreServer, AnswersOnlyWhenTheScoreIsOnDisk) {
  const ScratchFolder scratch;
  const std::string file = scratch.Sub("scores.db");
  ScoreServer server({.port = 0, .database = file});
  EXPECT_THROW(ScoreStore{file}, LedgerError) << "one service per file";
  for (double posted = 1; posted <= 2; ++posted) {
    EXPECT_EQ(server.Answer(Post("n", "-0.5"), "a").text, "Accepted.");
    const SqliteDatabase other(file, SqliteDatabase::Mode::kReadOnly);
    EXPECT_EQ(other.FirstValue("SELECT count(*) FROM scores WHERE money = -0.5"),
              LedgerValue(posted));
  }
  std::filesystem::remove(file);
  EXPECT_EQ(server.Answer(Post("n", "1"), "a").status, 500U);

  SqliteDatabase(scratch.Sub("other.db"), SqliteDatabase::Mode::kCreate)
      .Execute("CREATE TABLE Recipes (name)");
  EXPECT_THROW(ScoreStore{scratch.Sub("other.db")}, LedgerError);
}

TEST(PostLimit, CountsPerAddressAndMinute) {
  PostLimit limit(2);
  const PostLimit::Moment start{1h};
  EXPECT_TRUE(limit.Allows("a", start));
  EXPECT_TRUE(limit.Allows("a", start + 59s));
  EXPECT_FALSE(limit.Allows("a", start + 59s));
  EXPECT_TRUE(limit.Allows("b", start + 59s));
  EXPECT_TRUE(limit.Allows("a", start + 60s));
  for (std::size_t i = 1; i < PostLimit::kAddresses; ++i) {
    EXPECT_TRUE(limit.Allows(std::to_string(i), start + 61s));
  }
  EXPECT_FALSE(limit.Allows("one address too many", start + 119s));
  EXPECT_TRUE(limit.Allows("1", start + 119s));
  EXPECT_TRUE(limit.Allows("one address too many", start + 120s));
}

TEST(ScoreServer, RefusesWebPagesAndUnknownHostNames) {
  const ScoreServer server(
      {.port = 0, .database = ":memory:", .allowed_hosts = {"Scores.example"}});
  for (const std::string host :
       {"10.1.2.3:8080", "[fe80::1]:80", "[::1]", "LOCALHOST", "scores.EXAMPLE:8080"}) {
    EXPECT_EQ(server.WhyRefused("host", host), "") << host;
  }
  for (const std::string host : {"", "evil.example", "127.0.0.1.evil.example", "::1", "[::1",
                                 "localhost:80x", "127.0.0.1@evil.example", ":80"}) {
    EXPECT_NE(server.WhyRefused("HOST", host), "") << host;
  }
  EXPECT_NE(server.WhyRefused("origin", "null"), "");
  EXPECT_NE(server.WhyRefused("Sec-Fetch-Site", "cross-site"), "");
  EXPECT_EQ(server.WhyRefused("Sec-Fetch-Site", "none"), "");

  const RawClient client(server.Port());
  client.Send("GET /zanno/getscore.php HTTP/1.1\r\nOrigin: null\r\nHost: localhost\r\n\r\n");
  EXPECT_THAT(client.ReceiveAll(), StartsWith("HTTP/1.1 403"));
}

TEST(ScoreServer, ClosesConnectionsThatTrickle) {
  const ScoreServer server({.port = 0, .database = ":memory:", .longest_connection = 300ms});
  const auto began = std::chrono::steady_clock::now();
  const auto in_time = [&] { return std::chrono::steady_clock::now() - began < 5s; };
  RawClient(server.Port()).ReceiveAll();
  for (const std::string trickle : {"x", "X: y\r\n"}) {
    const RawClient client(server.Port());
    client.Send("GET /zanno/getscore.php HTTP/1.1\r\n");
    while (client.Send(trickle) && in_time()) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(in_time());
}

TEST_F(ScoreServiceTest, SurvivesHostileServersInBoundedTimeAndMemory) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  const std::vector<std::pair<HostileServer::Answer, std::string>> cases = {
      {{.first = ok + "\r\n", .repeated = "x", .pause_ms = 50}, "no answer within 1 second"},
      {{.first = ok + "\r\n", .repeated = mebibyte}, "too long"},
      {{.first = ok, .repeated = "X: " + std::string(1000, 'y') + "\r\n"}, "too long"},
      {{.first = ok + "Content-Length: 90\r\n\r\n1.  Half a list", .hangs_up = true}, "failed"},
      {{.first = std::string("\0\xFF\x01", 3), .repeated = mebibyte}, "failed"},
      {{.first = "HTTP/1.1 302 F\r\nLocation: /other\r\nContent-Length: 0\r\n\r\n"},
       "redirects to another address (302)"},
      {{.first = "HTTP/1.1 300 M\r\nContent-Length: 0\r\n\r\n"}, "address (300)"},
      {{.first = ok + "\r\nx" + mebibyte, .hangs_up = true}, "too long"}};
  for (const auto& [answer, why] : cases) {
    HostileServer server(answer);
    const auto before = events.Now();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_THAT(Failure(server.Address(), "/zanno/getscore.php"), HasSubstr(why));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s) << why;
    EXPECT_GT(events.Now(), before) << why << ": windows stay alive";
    EXPECT_LT(server.Sent(), 16 * mebibyte.size()) << why;
    EXPECT_EQ(server.Connections(), 1) << why;
  }
  const HostileServer largest({.first = ok + "\r\n" + mebibyte, .hangs_up = true});
  EXPECT_EQ(Get(largest.Address(), "/zanno/getscore.php"), mebibyte);
}

TEST_F(ScoreServiceTest, CanBeCancelledAndExplainsInvalidAddresses) {
  HostileServer silent({.first = ""});
  const std::unique_ptr<WebClient> patient = SystemWebClient(events);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_THROW(patient->Get(silent.Address(), "/", [this] { return events.Now() < 50ms; }),
               WebError);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  for (const std::string address :
       {"file:///etc/passwd", "http://", "http://me:secret@a.example", "http://a.example/?q=1"}) {
    EXPECT_THAT(Failure(address, "/"), HasSubstr(address));
  }
  EXPECT_THAT(Failure("http://127.0.0.1:1", "/"), HasSubstr("can't be reached"));
}

}  // namespace
}  // namespace velumar
