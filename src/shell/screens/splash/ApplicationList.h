#pragma once

#include "shell/config/ConfigurationRecords.h"
#include "shell/screens/list/TouchList.h"

namespace shell {

class ScrollableSprite;

/// What the app is for, the maker's apps that can be started here, and the ways to more of them.
class ApplicationList final : public TouchList {
public:
    using TouchList::TouchList;

    /// Once, when the list is on the stage.
    void setData(const std::vector<ApplicationLink>& links);

private:
    void addInformation();
    void addInstalledApplications(std::vector<ApplicationLink> links);
    void addFixedLinks();
    /// The height is in design units.
    void add(const std::shared_ptr<ScrollableSprite>& item, double height);
};

} // namespace shell
