/*
 * Sends real HTTP requests to a server on the same machine and checks the outcome, status, body
 * and error text that come back. Where a server is used, its routes are registered first, then
 * Start returns the base URL, and requests go out through the helper Get or through HttpClient.
 * The HttpClient tests check that destroying the client settles a task still in flight. The last
 * two tests need no server, since they parse a header value and vet URL strings.
 */
#include "engine/services/http/HttpClient.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>

#include "tests/engine/services/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

HttpResponse Get(const std::string& url, std::size_t maxBody = std::size_t{1} << 20,
                 std::chrono::milliseconds total = 15000ms) {
  HttpRequest request;
  request.url = url;
  request.maxBodyBytes = maxBody;
  request.totalTimeout = total;
  return HttpGet(request);
}

// The fourth argument of Answer is the Retry-After value. It comes back as the raw text "120", not
// as a duration, and stays empty when the server sends none.
TEST(HttpGet, ReturnsStatusBodyAndRetryAfter) {
  LoopbackServer server;
  server.Answer("/ok", 200, R"({"a":1})");
  server.Answer("/busy", 429, "slow down", "120");
  const std::string base = server.Start();

  const HttpResponse ok = Get(base + "/ok");
  EXPECT_EQ(ok.outcome, HttpOutcome::Answered);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, R"({"a":1})");
  EXPECT_TRUE(ok.retryAfter.empty());

  const HttpResponse busy = Get(base + "/busy");
  EXPECT_EQ(busy.status, 429);
  EXPECT_EQ(busy.retryAfter, "120");
}

// SetUserAgent is a free function whose value outlasts a single request, so the closing call with
// an empty string also keeps this test's name out of later requests.
TEST(HttpGet, SendsTheApplicationsUserAgent) {
  LoopbackServer server;
  std::string seen = "(none)";
  server.Http().Get("/who", [&seen](const httplib::Request& request, httplib::Response& response) {
    seen = request.get_header_value("User-Agent");
    response.set_content("{}", "application/json");
  });
  const std::string base = server.Start();
  SetUserAgent("example/1.2");
  EXPECT_EQ(Get(base + "/who").status, 200);
  EXPECT_EQ(seen, "example/1.2");
  SetUserAgent("");
  EXPECT_EQ(Get(base + "/who").status, 200);
  EXPECT_EQ(seen, "");
}

// The cap is inclusive: 1024 bytes pass a cap of 1024 and 1025 do not. A refused body is dropped
// whole, so the caller gets no truncated one, and the error names the cap.
TEST(HttpGet, RefusesABodyOverTheCap) {
  LoopbackServer server;
  server.Answer("/exact", 200, std::string(1024, 'x'));
  server.Answer("/over", 200, std::string(1025, 'x'));
  const std::string base = server.Start();
  EXPECT_EQ(Get(base + "/exact", 1024).outcome, HttpOutcome::Answered);
  const HttpResponse over = Get(base + "/over", 1024);
  EXPECT_EQ(over.outcome, HttpOutcome::BodyTooLarge);
  EXPECT_TRUE(over.body.empty());
  EXPECT_NE(over.error.find("1024"), std::string::npos);
}

TEST(HttpGet, RefusesAChunkedBodyOverTheCap) {
  // No Content-Length: the cap must hold while the body streams in.
  LoopbackServer server;
  server.Http().Get("/stream", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      const std::string chunk(4096, 'x');
      // Four chunks make 16384 bytes against a cap of 10000, which the third chunk crosses at
      // 12288.
      for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
      sink.done();
      return true;
    });
  });
  const std::string base = server.Start();
  EXPECT_EQ(Get(base + "/stream", 10000).outcome, HttpOutcome::BodyTooLarge);
}

TEST(HttpGet, TimesOutOnAServerThatStalls) {
  LoopbackServer server;
  server.Stall("/stall");
  const std::string base = server.Start();
  const HttpResponse response = Get(base + "/stall", std::size_t{1} << 20, 300ms);
  EXPECT_EQ(response.outcome, HttpOutcome::TimedOut);
  // In the request's terms, the same in every run.
  EXPECT_EQ(response.error, "timed out: no answer within 300 ms");
}

TEST(HttpGet, ReportsARefusedConnection) {
  const HttpResponse response = Get("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/");
  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  EXPECT_FALSE(response.error.empty());
}

TEST(HttpGet, SpeaksOnlyHttpAndHttps) {
  const HttpResponse response = Get("file:///etc/passwd");
  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  EXPECT_TRUE(response.body.empty());
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
struct SelfSignedCertificate {
  // The process id keeps test processes that run at the same time out of each other's directory.
  // cert and key are built from dir, so dir must stay declared before them.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("taxishift-tls-" + std::to_string(::getpid()));
  std::filesystem::path cert = dir / "cert.pem";
  std::filesystem::path key = dir / "key.pem";

  SelfSignedCertificate() {
    std::filesystem::create_directories(dir);
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Offsets in seconds from now: valid at once and for one hour.
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // An issuer equal to the subject, signed with the certificate's own key, is what makes it
    // self-signed. Signing comes last because the signature covers the fields set above.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, pkey, EVP_sha256());
    FILE* certFile = std::fopen(cert.c_str(), "w");
    PEM_write_X509(certFile, x509);
    std::fclose(certFile);
    FILE* keyFile = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(keyFile, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(keyFile);
    X509_free(x509);
    EVP_PKEY_free(pkey);
  }
  ~SelfSignedCertificate() { std::filesystem::remove_all(dir); }
};

TEST(HttpGet, RejectsAPeerWhoseCertificateIsNotTrusted) {
  SelfSignedCertificate certificate;
  LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert.c_str(), certificate.key.c_str()));
  ASSERT_TRUE(server.Http().is_valid());
  server.Answer("/", 200, R"({"secret":"1"})");
  const std::string base = server.Start("https");
  const HttpResponse response = Get(base + "/");
  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  // TransportError also stands for a refused connection, so the text has to show that the
  // certificate was the cause.
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
  EXPECT_TRUE(response.body.empty());
}

// Waiting until the server has counted a request ensures that the transfer is under way when the
// client's destructor runs. The task is read after the client is gone, so it must be settled by
// the time the destructor returns.
TEST(HttpClient, CancelsAndJoinsATransferWhenDestroyed) {
  LoopbackServer server;
  server.Stall("/stall");
  const std::string base = server.Start();
  Task<HttpResponse> task;
  {
    HttpClient client;
    task = client.Get(HttpRequest{base + "/stall"});
    while (server.Requests() == 0) std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(task.IsCanceled());
}

// The queue is declared outside the block so that it outlives the client, which must withdraw its
// held answer while being destroyed. The final count of 0 shows that nothing is left waiting.
TEST(HttpClient, CancelsAnAnswerWaitingForItsDueMomentWhenDestroyed) {
  LoopbackServer server;
  server.Answer("/ok", 200, "{}");
  const std::string base = server.Start();
  MainThreadQueue queue;
  queue.SetHoldsOutsideWork(true);  // as on the virtual clock, where no frame reaches the due moment
  Task<HttpResponse> task;
  {
    HttpClient client;
    task = client.Get(HttpRequest{base + "/ok"}, queue);
    while (server.Requests() == 0) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);  // lets the answer come in and wait for its turn
    EXPECT_FALSE(task.IsCompleted());
  }
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(queue.PendingOutsideWork(), 0u);
}

TEST(ParseRetryAfter, ReadsSecondsAndDates) {
  // A fixed now makes the date rows exact: 22:15:20 is 120 s after 22:13:20, and 22:00:00, 800 s
  // before it, is clamped to 0.
  const auto now = std::chrono::system_clock::from_time_t(1700000000);  // 2023-11-14 22:13:20 UTC
  struct Case {
    const char* text;
    std::optional<std::chrono::seconds> expected;
  };
  // Blanks around a number are ignored, but trailing letters spoil it, and a negative number is
  // refused rather than clamped as a past date is.
  const Case cases[] = {
      {"120", 120s},
      {" 0 ", 0s},
      {"Tue, 14 Nov 2023 22:15:20 GMT", 120s},
      {"Tue, 14 Nov 2023 22:00:00 GMT", 0s},            // already past
      {"Wed, 21 Oct 3010 07:28:00 GMT", 31144554880s},  // past what the system clock can hold
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"12abc", std::nullopt},
      {"soon", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRetryAfter(c.text, now), c.expected) << c.text;
  }
}

TEST(CheckHttpUrl, AcceptsOnlyHttpAndHttpsWithAHost) {
  EXPECT_TRUE(CheckHttpUrl("http://127.0.0.1:8080/config"));
  EXPECT_TRUE(CheckHttpUrl("https://example.com/remote.json"));
  const Status ftp = CheckHttpUrl("ftp://example.com/x");
  EXPECT_FALSE(ftp);
  EXPECT_NE(ftp.Error().find("http or https"), std::string::npos);
  EXPECT_FALSE(CheckHttpUrl("not a url"));
  EXPECT_FALSE(CheckHttpUrl(""));
}

}  // namespace
}  // namespace engine
