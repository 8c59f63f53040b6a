/** @file HttpClient.cpp libcurl multi on one worker thread; answers go back through the main-thread queue. */
#include "platform/net/HttpClient.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

constexpr int kMaxRedirects = 10;

// Sizes are compared first, so std::equal never reads past the end of `b`. The casts matter
// because std::tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's buffer and is valid only as long as that buffer.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Every Worker calls this, but the process-wide curl setup must run once, before other curl calls.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Maps curl's result to the coarser kinds callers see. Codes not listed, such as TLS failures or a
// dropped connection, become Transport.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpErrorKind::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpErrorKind::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpErrorKind::BadUrl;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpErrorKind::TooManyRedirects;
        default:
            return HttpErrorKind::Transport;
    }
}

// True when UrlOrigin can derive an origin, so the rule for supported addresses stays in one place
// with the origin comparison.
bool IsHttpScheme(std::string_view url) {
    return UrlOrigin(url).has_value();
}

/// Progress shared between the worker (writer) and the main-thread callback (reader).
struct ProgressState {
    // Called with the bytes received and the total. It is set before the transfer is submitted and
    // runs on the main thread.
    std::function<void(std::uint64_t, std::uint64_t)> callback;
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> posted{false};        // a report is waiting in the main-thread queue
    // Starts at a value no real count reaches, so the first report goes out even at 0 bytes.
    std::uint64_t lastPosted = UINT64_MAX;  // worker only
};

// Keeps at most one report per transfer in the queue, however often curl reports. When one is
// already waiting, lastPosted stays as it is, so a later OnProgress call tries again. The task
// holds a shared_ptr because it may run after the Transfer is gone.
void PostProgress(const std::shared_ptr<ProgressState>& progress) {
    if (progress->posted.exchange(true)) return;  // the waiting report will read the newest values
    progress->lastPosted = progress->received.load();
    MainThreadQueue::Main().Post([progress] {
        // The flag is cleared before the counters are read. In the other order, an update arriving
        // between the two steps would find the flag set, post nothing and be missed.
        progress->posted.store(false);
        progress->callback(progress->received.load(), progress->total.load());
    });
}

}  // namespace

// Returns the first match when a header occurs more than once. The pointer refers into `headers`
// and is valid only while that list is unchanged.
const std::string* HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return &value;
    }
    return nullptr;
}

// The switch has no default, so a compiler can warn when a new kind is not handled; the last
// return covers values outside the enum.
std::string_view ToString(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None:
            return "None";
        case HttpErrorKind::Status:
            return "Status";
        case HttpErrorKind::Connect:
            return "Connect";
        case HttpErrorKind::Timeout:
            return "Timeout";
        case HttpErrorKind::BadUrl:
            return "BadUrl";
        case HttpErrorKind::TooManyRedirects:
            return "TooManyRedirects";
        case HttpErrorKind::Redirect:
            return "Redirect";
        case HttpErrorKind::TooLarge:
            return "TooLarge";
        case HttpErrorKind::Transport:
            return "Transport";
    }
    return "Unknown";
}

/// One request across its redirect hops; owned by the worker thread once submitted.
struct Transfer {
    // request.url keeps the first address for the whole transfer, while `url` below moves on with
    // each redirect. Configure compares the two to decide which headers may be sent.
    HttpRequest request;
    IHttpClient::Completion onDone;
    std::string method;  // may turn into GET on a 301/302/303 after a POST
    std::string url;
    int hops = 0;
    // One deadline covers all hops together, not each hop separately.
    std::chrono::steady_clock::time_point deadline;
    bool hasDeadline = false;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // curl writes here and keeps pointers to this object and its strings, so a Transfer must stay
    // at one address while its handle is in use. Moving the unique_ptr is fine.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    bool tooLarge = false;  // the body passed request.maxBodyBytes; the transfer was cut
    HttpResponse response;
    std::shared_ptr<ProgressState> progress;

    ~Transfer() {
        if (headerList != nullptr) curl_slist_free_all(headerList);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

// Send hands transfers over through `submitted`; from there the worker thread owns them. Start
// puts one into curl and `active`, and Finished takes it out again and either starts the next hop
// or passes it to Deliver.
struct HttpClient::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> submitted;  // guarded by mutex
    bool stopping = false;                             // guarded by mutex
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;

    Worker() {
        GlobalInit();
        multi = curl_multi_init();
        // The thread starts last because Run uses `multi` at once.
        thread = std::thread([this] { Run(); });
    }

    // The order matters: set the flag, wake the poll so that it is seen promptly, join, and only
    // then free `multi`, which the thread uses until it ends. Transfers still in `submitted` are
    // destroyed without a callback.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            submitted.push_back(std::move(transfer));
        }
        // A wakeup sent while no poll is running makes the next poll return at once, so a transfer
        // submitted just after Run emptied the list does not wait out the poll.
        curl_multi_wakeup(multi);
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Taking the whole batch by swap keeps the lock short, so Send never waits for
                // curl work.
                incoming.swap(submitted);
            }
            for (auto& transfer : incoming) Start(std::move(transfer));

            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) Finished(message->easy_handle, message->data.result);
            }
            // Sleeps until there is socket activity, a curl timer is due, a wakeup arrives or one
            // second has passed.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Abort what is in flight: the owner is gone, so nobody is called back.
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
        active.clear();
    }

    // Begins one hop, both for new requests and for redirects followed by Finished.
    void Start(std::unique_ptr<Transfer> transfer) {
        // The clock starts when the worker picks up the request, not in Send. Later hops keep the
        // first deadline, and a timeout of 0 or less sets none. For example, 2.5 seconds becomes
        // 2500 ms.
        if (!transfer->hasDeadline && transfer->request.timeoutSeconds > 0) {
            transfer->hasDeadline = true;
            transfer->deadline =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(transfer->request.timeoutSeconds * 1000));
        }
        if (!IsHttpScheme(transfer->url)) {
            // The text is built first because it reads transfer->url, which is out of reach once
            // the pointer has been moved.
            std::string error = "Unsupported address: " + transfer->url;
            Fail(std::move(transfer), HttpErrorKind::BadUrl, std::move(error));
            return;
        }
        if (!Configure(*transfer)) {
            Fail(std::move(transfer), HttpErrorKind::Transport, "Could not set up the request");
            return;
        }
        curl_multi_add_handle(multi, transfer->easy);
        active.push_back(std::move(transfer));
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::uint64_t cap = transfer->request.maxBodyBytes;
        // A cap of 0 means no limit, and a body of exactly the cap is accepted. With a cap of 10
        // and 8 bytes stored, a chunk of 2 fits, while a chunk of 3 makes 11 and cuts the
        // transfer.
        if (cap != 0 && transfer->response.body.size() + size * count > cap) {
            transfer->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer->response.body.append(data, size * count);
        return size * count;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        // Trimming also removes the line break. The blank line that ends the headers becomes
        // empty, matches neither branch and is ignored.
        const std::string_view line = Trim(std::string_view(data, size * count));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after 100 Continue, say): start the header list again.
            transfer->statusLine = std::string(line);
            transfer->response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                    std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    // curl calls this often, even when no data has arrived, so a report is posted only when the
    // byte count differs from the last one posted. The total is 0 while the length is unknown.
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(user);
        auto& progress = *transfer->progress;
        progress.total.store(static_cast<std::uint64_t>(std::max<curl_off_t>(dlTotal, 0)));
        progress.received.store(static_cast<std::uint64_t>(std::max<curl_off_t>(dlNow, 0)));
        if (progress.received.load() != progress.lastPosted) PostProgress(transfer->progress);
        // Any other value would tell curl to abort or alter its progress handling.
        return 0;
    }

    // Sets up the easy handle for the current hop. Later hops reuse the handle after a reset, so
    // every option must be set again here and nothing from the previous answer may remain.
    bool Configure(Transfer& transfer) {
        if (transfer.easy == nullptr)
            transfer.easy = curl_easy_init();
        else
            curl_easy_reset(transfer.easy);
        if (transfer.easy == nullptr) return false;
        // The old list is freed only after the reset above, when the handle no longer refers to
        // it.
        if (transfer.headerList != nullptr) {
            curl_slist_free_all(transfer.headerList);
            transfer.headerList = nullptr;
        }
        CURL* easy = transfer.easy;
        transfer.response.body.clear();
        transfer.response.headers.clear();
        transfer.statusLine.clear();
        transfer.tooLarge = false;
        transfer.errorBuffer[0] = '\0';

        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        // Keeps curl from using signals for timeouts, which does not work reliably in a program
        // with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are followed by hand, see Finished
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        if (transfer.progress) {
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        }
        if (transfer.hasDeadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                transfer.deadline - std::chrono::steady_clock::now());
            // At least 1 ms, because 0 would mean no timeout to curl. With a 10 second limit and 4
            // seconds used by earlier hops, this hop gets 6000 ms.
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(std::max<long long>(left.count(), 1)));
        }

        // The comparison is with the first address, not the previous hop. On a path from A to B
        // and back to A, headers named in originBoundHeaders are left out for B and sent again to
        // A.
        const bool sameOrigin = transfer.hops == 0 || SameOrigin(transfer.url, transfer.request.url);
        for (const auto& header : transfer.request.headers) {
            const std::string& name = header.first;  // not a structured binding: the lambda captures it
            const std::string& value = header.second;
            const bool bound = std::any_of(
                transfer.request.originBoundHeaders.begin(), transfer.request.originBoundHeaders.end(),
                [&](const std::string& boundName) { return EqualsNoCase(boundName, name); });
            if (bound && !sameOrigin) continue;
            // "Name;" is curl's way of sending a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        transfer.headerList =
            curl_slist_append(transfer.headerList, "Expect:");  // no 100-continue round trip
        // curl does not copy the list, so it stays in the Transfer until the next Configure or the
        // destructor.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

        const std::string& method = transfer.method;
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // This replaces only the method name; the POST option below still makes curl send the
            // body, so a PUT goes out as PUT with its body.
            if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // A request with a body never rides a kept-alive connection: when such a connection dies after
            // the server read the body, curl would silently send it again. Each try reaches the server once;
            // retrying is the caller's decision.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
            // The explicit size lets the body contain zero bytes. curl does not copy the data, so
            // request.body must stay unchanged during the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.request.body.data());
        }
        return true;
    }

    // Handles the end of one hop: it fails the request, follows a redirect through Start or
    // delivers the answer.
    void Finished(CURL* easy, CURLcode code) {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        active.erase(it);
        // The handle must leave `multi` before it is reset for another hop or cleaned up with the
        // Transfer. Its result information can still be read afterwards.
        curl_multi_remove_handle(multi, easy);

        // Checked before `code`, because cutting the body makes curl report a write error, which
        // KindOf would turn into Transport.
        if (transfer->tooLarge) {
            std::string error =
                "The answer is larger than " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
            Fail(std::move(transfer), HttpErrorKind::TooLarge, std::move(error));
            return;
        }
        if (code != CURLE_OK) {
            std::string detail =
                transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(code);
            Fail(std::move(transfer), KindOf(code), std::move(detail));
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const bool redirect =
            status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        // curl resolves the Location header to an absolute address here even though it does not
        // follow it. The pointer stays null without such a header, and a redirect that should be
        // followed is then delivered as an ordinary answer.
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (redirect && !transfer->request.followRedirects) {
            // The answer stays as it came (status, Location), but it is no success.
            HttpResponse& response = transfer->response;
            response.status = status;
            response.finalUrl = transfer->url;
            response.errorKind = HttpErrorKind::Redirect;
            response.error = "Redirect " + std::to_string(status) + " not followed" +
                             (location != nullptr ? std::string(" (to ") + location + ")" : std::string());
            Deliver(std::move(transfer));
            return;
        }
        if (redirect && location != nullptr) {
            // The copy is needed because curl owns the text at `location`, and the handle is reset
            // when the next hop starts.
            const std::string next(location);
            if (!IsHttpScheme(next)) {
                Fail(std::move(transfer), HttpErrorKind::BadUrl,
                     "Redirect to an unsupported address: " + next);
                return;
            }
            if (!RedirectAllowed(transfer->url, next)) {
                Fail(std::move(transfer), HttpErrorKind::BadUrl,
                     "Redirect from https to http refused: " + next);
                return;
            }
            // Ten redirects are followed; the eleventh raises `hops` to 11 and fails.
            if (++transfer->hops > kMaxRedirects) {
                Fail(std::move(transfer), HttpErrorKind::TooManyRedirects, "Too many redirects");
                return;
            }
            // Other cases keep the method and the body: a POST answered with 307 is sent again as
            // a POST to the new address.
            if (status == 303 || ((status == 301 || status == 302) && transfer->method == "POST")) {
                transfer->method = "GET";
            }
            transfer->url = next;
            // Configure would still grant an expired transfer 1 ms, so the deadline is checked
            // before another hop starts.
            if (transfer->hasDeadline && std::chrono::steady_clock::now() >= transfer->deadline) {
                Fail(std::move(transfer), HttpErrorKind::Timeout, "Timeout was reached");
                return;
            }
            Start(std::move(transfer));
            return;
        }

        HttpResponse& response = transfer->response;
        response.status = status;
        response.finalUrl = transfer->url;
        // The headers and body of an error answer are kept for the caller. The error text is the
        // server's status line, such as "HTTP/1.1 404 Not Found", or a short one built from the
        // number when there is none.
        if (status >= 400) {
            response.errorKind = HttpErrorKind::Status;
            response.error =
                transfer->statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : transfer->statusLine;
        }
        Deliver(std::move(transfer));
    }

    // For requests that end without a usable answer: status 0 and no headers or body, so a partial
    // answer never reaches the caller. finalUrl is the address of the hop that failed.
    void Fail(std::unique_ptr<Transfer> transfer, HttpErrorKind kind, std::string error) {
        transfer->response.status = 0;
        transfer->response.headers.clear();
        transfer->response.body.clear();
        transfer->response.errorKind = kind;
        transfer->response.error = std::move(error);
        transfer->response.finalUrl = transfer->url;
        Deliver(std::move(transfer));
    }

    // The last step for every outcome. The Transfer, with its curl handle, is destroyed on the
    // worker thread when this returns; only the callback and the response go to the main thread.
    void Deliver(std::unique_ptr<Transfer> transfer) {
        if (transfer->progress && transfer->response.Ok()) {
            auto& progress = *transfer->progress;
            progress.received.store(transfer->response.body.size());
            // When the server gave no length, the final size becomes the total, so a 500-byte body
            // ends with a report of 500 of 500. This report is posted before the completion.
            if (progress.total.load() == 0) progress.total.store(transfer->response.body.size());
            if (progress.lastPosted != progress.received.load()) PostProgress(transfer->progress);
        }
        MainThreadQueue::Main().Post(
            [onDone = std::move(transfer->onDone), response = std::move(transfer->response)]() mutable {
                onDone(std::move(response));
            });
    }
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

// Returns at once; the outcome, including a bad address, arrives through `onDone` from the
// main-thread queue. An empty method means GET.
void HttpClient::Send(HttpRequest request, Completion onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = request.method.empty() ? "GET" : request.method;
    transfer->url = request.url;
    if (request.onProgress) {
        transfer->progress = std::make_shared<ProgressState>();
        // The callback is moved out before the request itself is moved below.
        transfer->progress->callback = std::move(request.onProgress);
    }
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    _worker->Submit(std::move(transfer));
}

}  // namespace Engine
