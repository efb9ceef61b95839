#pragma once

#include "runtime/base/SharedLibrary.h"

#include <curl/curl.h>

namespace runtime {

/// libcurl brings some 25 libraries with it, for TLS, name lookup and protocols that we never use. Linked, they would
/// all be loaded before `main`, and hold up every start. So it is loaded when first wanted.
struct CurlLibrary {
    static constexpr const char* SONAME = "libcurl.so.4";

    CurlLibrary();

    const SharedLibrary library{SONAME};
    ORDWYN_IMPORT(library, curl_easy_cleanup);
    ORDWYN_IMPORT(library, curl_easy_getinfo);
    ORDWYN_IMPORT(library, curl_easy_init);
    ORDWYN_IMPORT(library, curl_easy_pause);
    ORDWYN_IMPORT(library, curl_easy_setopt);
    ORDWYN_IMPORT(library, curl_global_init);
    ORDWYN_IMPORT(library, curl_multi_add_handle);
    ORDWYN_IMPORT(library, curl_multi_cleanup);
    ORDWYN_IMPORT(library, curl_multi_info_read);
    ORDWYN_IMPORT(library, curl_multi_init);
    ORDWYN_IMPORT(library, curl_multi_perform);
    ORDWYN_IMPORT(library, curl_multi_poll);
    ORDWYN_IMPORT(library, curl_multi_remove_handle);
    ORDWYN_IMPORT(library, curl_multi_wakeup);
    ORDWYN_IMPORT(library, curl_slist_append);
    ORDWYN_IMPORT(library, curl_slist_free_all);
};

/// The first call loads the library and sets it up for the whole process, before any other call reaches it, so it
/// belongs on a worker. Throws `std::runtime_error` when the library is not installed.
const CurlLibrary& libcurl();

} // namespace runtime
