#include "playback/errors/QuelmError.h"

namespace playback {

std::shared_ptr<QuelmError> QuelmError::clone() const
{
    return std::make_shared<QuelmError>(*this);
}

std::string QuelmError::toString() const
{
    return "DorvakBaseErrorVO\ncode = " + std::to_string(code) + "\ntype = " + description + "\ndetail = " + detail
        + "\nseverity = " + severity + "\nresponsibility = " + responsibility + "\nstackTrace = " + stackTrace;
}

const runtime::FieldTable& QuelmError::fields() const
{
    static const runtime::FieldTable table{
        {"code", &QuelmError::code},
        {"description", &QuelmError::description},
        {"detail", &QuelmError::detail},
        {"responsibility", &QuelmError::responsibility},
        {"severity", &QuelmError::severity},
        {"stackTrace", &QuelmError::stackTrace},
    };
    return table;
}

} // namespace playback
