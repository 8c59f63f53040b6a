/** @file HttpClient.h The asynchronous HTTP client seam: request, response and the IHttpClient interface. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Why a request did not end with a usable answer. `Status` still carries the answer (status, headers, body).
enum class HttpErrorKind {
    None,     // a status below 400 arrived
    Status,   // the server answered with a status of 400 or above
    Connect,  // the host could not be resolved or refused the connection
    Timeout,  // the whole request (all redirect hops) took longer than its time-out
    BadUrl,   // not an http or https address, or a redirect to one that is not, or from https to http
    TooManyRedirects,
    Redirect,   // a redirect answer to a request that does not follow redirects
    TooLarge,   // the answer's body grew past the request's cap
    Transport,  // any other transfer failure (TLS, broken connection, ...)
};

/// The answer cap of a request that sets none: enough for any API answer.
inline constexpr std::uint64_t kDefaultMaxBodyBytes = 16ull * 1024 * 1024;

/// One request. Headers go out in the given order; a header named in `originBoundHeaders` is only sent to the
/// scheme, host and port of `url` and is dropped on a redirect that leaves them.
struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, ...
    std::string url;             // absolute http:// or https:// address
    HttpHeaders headers;
    std::string body;                             // sent as is for methods other than GET
    double timeoutSeconds = 10.0;                 // bounds the whole request, redirects included; 0 = none
    /// At most 10 hops, each only to http or https and never from https down to http. Off: a redirect answer
    /// is an error of kind Redirect, so a request's body never goes anywhere it was not sent.
    bool followRedirects = true;
    std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;  // a longer answer fails as TooLarge; 0 = no cap
    std::vector<std::string> originBoundHeaders;  // header names (case-insensitive), e.g. credentials
    /// Download progress (bytes received so far, total or 0 when unknown), called on the main thread. Calls
    /// are coalesced: at most one is waiting in the main-thread queue, and the last one reports the final
    /// size.
    std::function<void(std::uint64_t received, std::uint64_t total)> onProgress;
};

/// One answer. `error` is empty exactly when `errorKind` is None; for a status of 400 or above it reads like
/// "HTTP/1.1 404 Not Found" and the answer's headers and body are kept.
struct HttpResponse {
    long status = 0;      // 0 when no answer arrived
    HttpHeaders headers;  // of the last hop, names as received
    std::string body;
    HttpErrorKind errorKind = HttpErrorKind::None;
    std::string error;
    std::string finalUrl;  // the address that answered, after redirects

    bool Ok() const { return errorKind == HttpErrorKind::None; }
    /// The first header of that name (case-insensitive), or nullptr.
    const std::string* Header(std::string_view name) const;
};

/// The text of an error kind, e.g. "Timeout".
std::string_view ToString(HttpErrorKind kind);

/// Sends HTTP requests off the main thread. Every callback (completion and progress) runs on the main thread,
/// through Engine::MainThreadQueue::Main(). A client that is destroyed aborts what is in flight and posts no
/// further callbacks; callbacks already posted still run, so they must not outlive what they capture.
class IHttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    virtual ~IHttpClient() = default;
    /// Starts the request and returns at once; `onDone` runs exactly once (unless the client is destroyed
    /// first).
    virtual void Send(HttpRequest request, Completion onDone) = 0;
};

/// The libcurl implementation: one worker thread running a curl multi handle for every transfer of the
/// client.
class HttpClient final : public IHttpClient {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, Completion onDone) override;

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

}  // namespace Engine
