#include "runtime/app/DomainList.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Url.h"

#include <algorithm>

namespace runtime {

bool isUrlUnderDomainsOf(std::string_view setting, std::string_view url)
{
    const auto parsed = Url::parse(url);
    if (!parsed || !parsed->isHttp() || parsed->userInfo())
        return false;
    return std::ranges::any_of(Deployment::current().texts(setting),
        [&](const std::string& domain) { return liesUnderDomain(parsed->host(), domain); });
}

} // namespace runtime
