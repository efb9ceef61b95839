#pragma once

#include "core/EventHandler.h"
#include "shell/config/ConfigurationRecords.h"
#include "shell/screens/splash/ViewComponent.h"

namespace runtime {
class TextField;
}

namespace shell {

class ApplicationList;
class BitMapLoader;
class MenuBar;

/// A menu bar that carries the maker's logo and the app's name.
class SplashScreenHeader final : public ViewComponent {
protected:
    void onCreated() override;
    void draw() override;

private:
    std::shared_ptr<MenuBar> _bar;
    std::shared_ptr<BitMapLoader> _logo;
    std::shared_ptr<runtime::TextField> _title;
};

/// The whole screen, which builds itself when it reaches the stage and then follows its size. The events of the
/// header's button and of the list bubble through it.
class SplashScreenView final : public ViewComponent {
public:
    explicit SplashScreenView(std::vector<ApplicationLink> data);

    /// Lets go of its parts, whose timers and image loads end with them.
    void destroy();

protected:
    void onCreated() override;
    void draw() override;

private:
    void build();
    void fitStage();

    const std::vector<ApplicationLink> _data;
    core::EventHandler _stageEvents;
    std::shared_ptr<SplashScreenHeader> _header;
    std::shared_ptr<ApplicationList> _list;
};

} // namespace shell
