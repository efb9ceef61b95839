#pragma once

#include "playback/model/MediaContainer.h"
#include "runtime/base/Object.h"

namespace playback {

/// One step of validation. It edits the container in place, and may leave suppliers without connections.
class IValidateMediaContainer : public virtual runtime::Object {
public:
    virtual void validate(MediaContainer& container) = 0;
};

using ValidatorList = std::vector<std::shared_ptr<IValidateMediaContainer>>;

class IValidationProfile : public virtual runtime::Object {
public:
    /// The steps to run, in order.
    virtual const ValidatorList& mediaValidators() const = 0;
};

} // namespace playback
