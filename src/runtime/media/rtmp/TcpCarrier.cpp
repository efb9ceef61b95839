#include "runtime/media/rtmp/RtmpCarrier.h"
#include "runtime/net/CurlLibrary.h"

#include <fcntl.h>

#include <memory>
#include <string>

namespace runtime {

namespace {

bool performUntilStopped(CURLM* multi, const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [multi] { libcurl().curl_multi_wakeup(multi); });
    int count = 0;
    while (!stop.stop_requested() && libcurl().curl_multi_perform(multi, &count) == CURLM_OK && count > 0)
        libcurl().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    const auto* outcome = libcurl().curl_multi_info_read(multi, &count);
    return outcome && outcome->data.result == CURLE_OK;
}

} // namespace

RtmpCarrier openTcp(std::string_view server, const std::stop_token& stop)
{
    // libcurl only dials, so that hosts resolve as they do for HTTP, and the wait can be interrupted.
    const auto& curl = libcurl();
    const std::unique_ptr<CURLM, decltype(curl.curl_multi_cleanup)> multi(
        curl.curl_multi_init(), curl.curl_multi_cleanup);
    const std::unique_ptr<CURL, decltype(curl.curl_easy_cleanup)> easy(curl.curl_easy_init(), curl.curl_easy_cleanup);
    curl.curl_easy_setopt(easy.get(), CURLOPT_URL, ("http://" + std::string(server)).c_str());
    curl.curl_easy_setopt(easy.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl.curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
    curl.curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    // Without this, giving up waits for the name lookup, and the end of the app waits with it.
    curl.curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
    curl.curl_multi_add_handle(multi.get(), easy.get());

    curl_socket_t dialled = CURL_SOCKET_BAD;
    if (performUntilStopped(multi.get(), stop))
        curl.curl_easy_getinfo(easy.get(), CURLINFO_ACTIVESOCKET, &dialled);
    FileDescriptor socket(fcntl(dialled, F_DUPFD_CLOEXEC, 0));
    curl.curl_multi_remove_handle(multi.get(), easy.get());
    if (socket)
        fcntl(socket.number(), F_SETFL, 0);
    return {std::move(socket)};
}

} // namespace runtime
