/*
 * Hosts a signed player module in a desktop window and connects it to standard input and output.
 * The arguments become a Request, and the module file is read and verified before the window is
 * made. The module is then loaded, cast to its bridge and display interfaces, given its parameters
 * and put on the stage. Input goes to the page object, and the end of input asks the loop to exit.
 * Mistakes in the arguments have an exception type of their own, so that only they print the usage
 * text and return 2.
 */
#include "bridge/IBridgedPlayer.h"
#include "runtime/app/Deployment.h"
#include "runtime/app/Module.h"
#include "runtime/app/StandardInput.h"
#include "runtime/app/StreamPage.h"
#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"
#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/Window.h"
#include "runtime/display/Stage.h"
#include "runtime/media/Preload.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

using namespace runtime;

constexpr std::string_view PROGRAM = "vantor-host";
constexpr std::string_view MODULE_FILE = "vantor.so";
constexpr int USAGE_ERROR = 2;
constexpr std::string_view USAGE = R"(usage: vantor-host [OPTION...] [LAUNCH_JSON]

Shows the player in a window, with the launch parameters of that JSON object, until standard input ends.
Calls go in on standard input and events come out on standard output, one to a line:
  {"function": "call", "arguments": ["play"]}

  --page URL            the address of the hosting page; by default one on an allowed domain
  --size WIDTHxHEIGHT   the window's first size; by default 640x360
  --dpi NUMBER          in place of what the desktop reports
  --help, --version
)";

// main has to catch this ahead of std::exception, from which it derives, because the first handler
// that matches is the one that runs.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The initial values stand for what the arguments leave out. Without a page, host falls back to
// allowedPage.
struct Request {
    Value parameters = Value::record();
    std::optional<std::string> page;
    PixelSize size{640, 360};
    std::optional<double> dpi;
};

double measureIn(const std::string& text)
{
    constexpr double LARGEST = 16384;
    const double number = parseNumber(text);
    // The range test is negated so that NaN is refused too, since comparisons with NaN are false.
    if (!(number >= 1 && number <= LARGEST))
        throw UsageError("\"" + text + "\" is no number from 1 to " + numberText(LARGEST));
    return number;
}

PixelSize sizeIn(std::string_view text)
{
    // "640x360" gives two sides; "640" gives one and "1x2x3" three, and both are refused.
    const auto sides = split(text, "x");
    if (sides.size() != 2)
        throw UsageError("a size is WIDTHxHEIGHT");
    // measureIn has checked the range by now, so neither number is below 1 or too large for 32
    // bits.
    return {toInt32(measureIn(sides[0])), toInt32(measureIn(sides[1]))};
}

Value parametersIn(std::string_view text)
{
    const auto parameters = parseJson(text);
    // JSON that parses but is an array or a number is refused as well.
    if (!parameters || !parameters->isRecord())
        throw UsageError("the launch parameters are not a JSON object");
    return *parameters;
}

Request requestIn(const std::vector<std::string>& arguments)
{
    Request request;
    for (auto next = arguments.begin(); next != arguments.end();) {
        // The iterator moves on as the word is read, so value() below takes the argument after it.
        // A repeated option overwrites the earlier one, and so does a second JSON argument.
        const auto& word = *next++;
        // The next argument is taken whatever it looks like: in "--page --dpi", the page becomes
        // "--dpi".
        const auto value = [&] {
            return next != arguments.end() ? *next++ : throw UsageError(word + " needs a value");
        };
        if (word == "--page")
            request.page = value();
        else if (word == "--size")
            request.size = sizeIn(value());
        else if (word == "--dpi")
            request.dpi = measureIn(value());
        else if (word.starts_with('-'))
            throw UsageError("there is no option " + word);
        else
            request.parameters = parametersIn(word);
    }
    return request;
}

std::string allowedPage()
{
    const auto domains = Deployment::current().texts("domains.embed");
    return domains.empty() ? "about:blank" : "http://www." + domains.front() + "/";
}

// Module::load takes the type returned here, so a file that fails verification ends the program
// before it is loaded.
VerifiedModule verifiedModuleIn(const std::string& path)
{
    auto bytes = readFile(path);
    if (!bytes)
        throw std::runtime_error("there is no signed player at " + path);
    auto verified = VerifiedModule::verify(std::move(*bytes));
    if (!verified)
        throw std::runtime_error(path + " is not signed with the deployment's key");
    return std::move(*verified);
}

int host(const Request& request)
{
    if (!Deployment::check())
        return EXIT_FAILURE;
    DesktopLoop::prepareEnvironment();
    // The player's first request goes out while the toolkit connects, and finds the network's libraries loaded.
    preloadNetwork();
    // With the deployment at conf/d.json and a working directory of /srv, this is
    // /srv/conf/vantor.so. It must be absolute because it also goes into the file URL below.
    const std::string path = std::filesystem::absolute(Deployment::path()).replace_filename(MODULE_FILE);
    std::optional verified = verifiedModuleIn(path);

    DesktopLoop loop(PROGRAM);
    const auto page = make<StreamPage>(request.page ? *request.page : allowedPage(),
        request.parameters["domId"].as<std::string>(), std::cout, std::cerr);
    const auto stage = make<Stage>(request.size);
    const auto window = make<Window>(loop, stage, WindowOptions{.title = "Vantor", .screenDpi = request.dpi});

    // The exchange leaves `verified` empty and passes on a temporary, so this function does not
    // hold the module's data while the loop runs.
    const auto module = Module::load(*std::exchange(verified, {}));
    const auto entry = module ? std::dynamic_pointer_cast<bridge::IBridgedPlayer>(module->root()) : nullptr;
    // Casting a null pointer gives null, so the one test of `view` covers a failed load, a root
    // without the bridge interface and a root that cannot be displayed.
    const auto view = std::dynamic_pointer_cast<DisplayObject>(entry);
    if (!view)
        throw std::runtime_error(path + " is not a player for this program");
    // The parameters are set first, so the player has them by the time it joins the stage.
    entry->setLoaderContextParams(Value::record({{"url", "file://" + path}, {"parameters", request.parameters}}));
    stage->addChild(view);

    // Reading starts once the player is on the stage, so no call from standard input reaches the
    // page before then. The end handler refers to `loop`, which is declared earlier and therefore
    // outlives `input`.
    const auto input =
        readStandardInput({page.get(), &StreamPage::receive}, {page.get(), [&loop] { loop.requestExit(); }});
    preloadDecoders();
    return loop.run();
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Looked for in every position before any parsing, so help appears even beside invalid
    // options.
    if (std::ranges::count(arguments, "--help") > 0)
        std::cout << USAGE;
    else if (std::ranges::count(arguments, "--version") > 0)
        std::cout << PROGRAM << ' ' << ORDWYN_VERSION << '\n';
    else
        return host(requestIn(arguments));
    return EXIT_SUCCESS;
} catch (const UsageError& error) {
    std::cerr << PROGRAM << ": " << error.what() << "\n\n" << USAGE;
    return USAGE_ERROR;
} catch (const std::exception& error) {
    std::cerr << PROGRAM << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}
