#include "runtime/media/rtmp/RtmpCarrier.h"

#include <curl/curl.h>
#include <fcntl.h>

#include <memory>
#include <string>

namespace runtime {

namespace {

bool performUntilStopped(CURLM* multi, const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi, &count) == CURLM_OK && count > 0)
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    const auto* outcome = curl_multi_info_read(multi, &count);
    return outcome && outcome->data.result == CURLE_OK;
}

} // namespace

RtmpCarrier openTcp(std::string_view server, const std::stop_token& stop)
{
    // libcurl only dials, so that hosts resolve as they do for HTTP, and the wait can be interrupted.
    [[maybe_unused]] static const auto initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(easy.get(), CURLOPT_URL, ("http://" + std::string(server)).c_str());
    curl_easy_setopt(easy.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    // Without this, giving up waits for the name lookup, and the end of the app waits with it.
    curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
    curl_multi_add_handle(multi.get(), easy.get());

    curl_socket_t dialled = CURL_SOCKET_BAD;
    if (performUntilStopped(multi.get(), stop))
        curl_easy_getinfo(easy.get(), CURLINFO_ACTIVESOCKET, &dialled);
    FileDescriptor socket(fcntl(dialled, F_DUPFD_CLOEXEC, 0));
    curl_multi_remove_handle(multi.get(), easy.get());
    if (socket)
        fcntl(socket.number(), F_SETFL, 0);
    return {std::move(socket)};
}

} // namespace runtime
