/*
 * Pairs each text with the key under which a translation may replace it. The entries are
 * compile-time constants and hold no translation themselves: calling one looks its key up in the
 * table that Copy::translate() fills, and falls back to the English form. A text is therefore best
 * fetched at the time of display, once translations are in place.
 */
#pragma once

#include <string>
#include <string_view>

namespace player {

/// One text: its key in translation files and its English form.
class CopyEntry {
public:
    // Only views are stored, so both texts must outlive the entry, as string literals do.
    constexpr CopyEntry(std::string_view key, std::string_view english)
        : _key(key)
        , _english(english)
    {
    }

    // Returns a copy of the text as it stands now. A caller that keeps it does not see a later
    // translate() or reset(), and has to call again.
    std::string operator()() const;

private:
    // Must match the name in the translation file exactly. A key renamed only here no longer finds
    // its translation, and the text stays English.
    std::string_view _key;
    std::string_view _english;
};

/// Every text that the player shows or speaks, as `Copy::tryAgain()`. English, until a translation
/// replaces entries at start-up.
struct Copy {
    /// The text of a volume step from 1 to 11; empty for any other.
    static std::string getVolumeCopy(int step);
    /// A key that names no entry has no effect.
    static void translate(std::string_view key, std::string_view text);
    /// Back to English.
    static void reset();

    // The error panel.
    static constexpr CopyEntry defaultErrorMessage{"defaultErrorMessage", "This content doesn't seem to be working."};
    static constexpr CopyEntry programmePreAvailability{
        "programmePreAvailability", "This content is not available to play yet."};
    static constexpr CopyEntry programmePostAvailability{
        "programmePostAvailability", "This content is no longer available."};
    static constexpr CopyEntry networkNotAvailable{
        "networkNotAvailable", "It appears your network is not available at this time."};
    // The apostrophe is a typographic one outside ASCII, so the file's encoding must be the one
    // that the compiler expects.
    static constexpr CopyEntry insufficientBandwidth{
        "insufficientBandwidth", "Sorry, you don’t have enough bandwidth to play this right now."};
    static constexpr CopyEntry tryAgain{"tryAgain", "Try again"};
    static constexpr CopyEntry tryAgainLater{"tryAgainLater", "Please try again later."};
    static constexpr CopyEntry contentCannotBeEmbeddedErrorMessage{
        "contentCannotBeEmbeddedErrorMessage", "This content is not available."};
    static constexpr CopyEntry viewThisContentOnTheOrdwyn{"viewThisContentOnTheOrdwyn", "More from the Ordwyn"};

    // Tooltips and names of controls.
    static constexpr CopyEntry toolTipClickToPlay{"toolTipClickToPlay", "Click to play"};
    // The call returns {title} as it stands, so whoever shows the text must put the title in its
    // place. A translation needs the same mark to keep the title.
    static constexpr CopyEntry toolTipCTAPlay{"toolTipCTAPlay", "Play {title}"};
    static constexpr CopyEntry toolTipEnterFullScreen{"toolTipEnterFullScreen", "Enter full screen"};
    static constexpr CopyEntry toolTipExitFullScreen{"toolTipExitFullScreen", "Exit full screen"};
    static constexpr CopyEntry toolTipPause{"toolTipPause", "Pause"};
    static constexpr CopyEntry toolTipPlay{"toolTipPlay", "Play"};
    static constexpr CopyEntry toolTipPopOutPlayer{"toolTipPopOutPlayer", "Pop out player"};
    // The text names what a click does, not the present state: this one suits a control whose
    // subtitles are off.
    static constexpr CopyEntry toolTipSubtitlesOn{"toolTipSubtitlesOn", "Turn subtitles on"};
    static constexpr CopyEntry toolTipSubtitlesOff{"toolTipSubtitlesOff", "Turn subtitles off"};
    static constexpr CopyEntry toolTipMute{"toolTipMute", "Mute"};
    static constexpr CopyEntry toolTipUnmute{"toolTipUnmute", "Unmute"};
    static constexpr CopyEntry toolTipEmbed{"toolTipEmbed", "Get embed code"};
    static constexpr CopyEntry toolTipChromecast{"toolTipChromecast", "Cast this programme"};
    static constexpr CopyEntry toolTipStopChromecast{"toolTipStopChromecast", "Stop casting"};
    static constexpr CopyEntry toolTipPlayAgain{"toolTipPlayAgain", "Play this again"};
    static constexpr CopyEntry toolTipClosePopOut{"toolTipClosePopOut", "Close pop out"};
    static constexpr CopyEntry toolTipJumpToLive{"toolTipJumpToLive", "Jump to live TV"};
    static constexpr CopyEntry toolTipStop{"toolTipStop", "Stop"};

    // For screen readers.
    static constexpr CopyEntry audioToolTipBuffering{"audioToolTipBuffering", "Buffering"};
    static constexpr CopyEntry audioToolTipEscapeFullScreen{
        "audioToolTipEscapeFullScreen", "Press escape to exit full screen."};
    static constexpr CopyEntry audioFullScreenControlInformation{
        "audioFullScreenControlInformation", "Whilst in full screen use the space bar to activate controls."};
    // getVolumeCopy() finds these eleven through its own array, where position decides: step 3
    // reads index 2, which is audioToolTipVolume3. A further level needs an entry here and a place
    // at the end of that array.
    static constexpr CopyEntry audioToolTipVolume1{"audioToolTipVolume1", "Volume level 1"};
    static constexpr CopyEntry audioToolTipVolume2{"audioToolTipVolume2", "Volume level 2"};
    static constexpr CopyEntry audioToolTipVolume3{"audioToolTipVolume3", "Volume level 3"};
    static constexpr CopyEntry audioToolTipVolume4{"audioToolTipVolume4", "Volume level 4"};
    static constexpr CopyEntry audioToolTipVolume5{"audioToolTipVolume5", "Volume level 5"};
    static constexpr CopyEntry audioToolTipVolume6{"audioToolTipVolume6", "Volume level 6"};
    static constexpr CopyEntry audioToolTipVolume7{"audioToolTipVolume7", "Volume level 7"};
    static constexpr CopyEntry audioToolTipVolume8{"audioToolTipVolume8", "Volume level 8"};
    static constexpr CopyEntry audioToolTipVolume9{"audioToolTipVolume9", "Volume level 9"};
    static constexpr CopyEntry audioToolTipVolume10{"audioToolTipVolume10", "Volume level 10"};
    static constexpr CopyEntry audioToolTipVolume11{"audioToolTipVolume11", "Volume level 11"};
    static constexpr CopyEntry volumeControlDescription{
        "volumeControlDescription", "Use the arrow keys to increase and decrease the volume"};
    static constexpr CopyEntry seekBarName{"seekBarName", "Seek bar"};
    static constexpr CopyEntry seekBarDescription{"seekBarDescription", "Use the arrow keys to forward and rewind"};
    // The prefix and the suffix are parts of one sentence with room for a value after each, as in
    // "Playback time is 1:05 of 30:00". Neither has a blank at its end, so the code that joins
    // them has to add it.
    static constexpr CopyEntry audioToolTipSeekBarPrefix{"audioToolTipSeekBarPrefix", "Playback time is"};
    static constexpr CopyEntry audioToolTipSeekBarSuffix{"audioToolTipSeekBarSuffix", "of"};
    // In their default modes these screen readers keep many key presses for their own navigation,
    // and keyboard controls would not receive them.
    static constexpr CopyEntry audioScreenReaderInformation{"audioScreenReaderInformation",
        "For best use Jaws users should disable virtual cursor mode. NVDA users should enable focus mode."};

    // Parental guidance.
    static constexpr CopyEntry guidanceTitle{"guidanceTitle", "Parental Guidance Lock"};
    static constexpr CopyEntry PGlinkDescription{
        "PGlinkDescription", "Press space to open parental guidance lock help page in a new window"};
    static constexpr CopyEntry toolTipCloseGuidance{"toolTipCloseGuidance", "Close warning message"};
    // Closing the lock means turning it on, and opening it means turning it off, so the two keys
    // are easily confused.
    static constexpr CopyEntry toolTipCloseLock{"toolTipCloseLock", "Turn Parental Guidance Lock on"};
    static constexpr CopyEntry toolTipOpenLock{"toolTipOpenLock", "Turn Parental Guidance Lock off"};
    static constexpr CopyEntry toolTipSetupLock{"toolTipSetupLock", "Set up Parental Guidance Lock"};
    static constexpr CopyEntry over16{"over16", "I am aged 16 or over"};
    static constexpr CopyEntry confirmAge{"confirmAge", "Please confirm your age before continuing"};
    static constexpr CopyEntry continueBtn{"continueBtn", "Continue"};
    // The state is spelled out in the text, so the two entries have to be exchanged when the
    // checkbox changes.
    static constexpr CopyEntry accessibleOver16Checked{
        "accessibleOver16Checked", "Yes I am aged 16 or over checkbox checked"};
    static constexpr CopyEntry accessibleOver16UnChecked{
        "accessibleOver16UnChecked", "Yes I am aged 16 or over checkbox unchecked"};
    // Five entries have this English text, each under its own key, so one can be translated
    // without the others.
    static constexpr CopyEntry accessibleAgeConsentFormCloseBtn{"accessibleAgeConsentFormCloseBtn", "Close pop up"};
    static constexpr CopyEntry turnOnGuidance{"turnOnGuidance", "Turn on the Parental Guidance Lock?"};
    static constexpr CopyEntry turnOnBtn{"turnOnBtn", "Turn On"};
    // The same English as toolTipPlay but a separate key, so a translation of one leaves the other
    // as it is.
    static constexpr CopyEntry play{"play", "Play"};
    static constexpr CopyEntry guidanceInfoLink{"guidanceInfoLink", "Parental Guidance Lock"};
    // Starts in lower case and reads on from guidanceInfoLink: "Parental Guidance Lock lets you
    // set up a PIN".
    static constexpr CopyEntry guidanceInfo{"guidanceInfo",
        "lets you set up a PIN to control access to Guidance-labelled Ordwyn content on your chosen browser."};
    // Quotes the English of turnOnBtn and play, so a change to either button text has to be made
    // here too. The adjacent literals form one text, and the blank at the end of the first keeps
    // "up" and "your" apart.
    static constexpr CopyEntry guidanceInfoPlusPlay{"guidanceInfoPlusPlay",
        "lets you set up a PIN to control access to Guidance-labelled Ordwyn content on chosen browser.\n\nTo set up "
        "your PIN choose ‘Turn On’. To continue without Parental Guidance choose ‘Play’."};
    static constexpr CopyEntry accessiblePGlockFormCloseBtn{"accessiblePGlockFormCloseBtn", "Close pop up"};
    static constexpr CopyEntry activateBtn{"activateBtn", "Activate"};
    // The length of four is also written out in setUpPINerror and enterPinToContinue; the three
    // have to agree.
    static constexpr CopyEntry enterAPIN{"enterAPIN", "Please enter a four-digit PIN"};
    static constexpr CopyEntry newPINinfo{"newPINinfo", "You will need your PIN to play Guidance-labelled content"};
    static constexpr CopyEntry accessibleSetupPinFormCloseBtn{"accessibleSetupPinFormCloseBtn", "Close pop up"};
    static constexpr CopyEntry setUpPINerror{"setUpPINerror", "Your PIN must be four digits"};
    static constexpr CopyEntry enterPinToContinue{"enterPinToContinue", "Please enter your four-digit PIN to continue"};
    static constexpr CopyEntry accessibleEnterPinFormCloseBtn{"accessibleEnterPinFormCloseBtn", "Close pop up"};
    // The key and the wording differ. Translations go by the key, so the wording can change
    // without touching it.
    static constexpr CopyEntry forgottenPin{"forgottenPin", "Manage your PIN"};
    static constexpr CopyEntry invalidPIN{"invalidPIN", "Incorrect PIN. Please try again"};
    static constexpr CopyEntry unlock{"unlock", "Unlock"};
    static constexpr CopyEntry newPINafterPasswordInfo{"newPINafterPasswordInfo",
        "The Ordwyn Parental Guidance system has been updated. To view content you will now need to set up a PIN"};
    static constexpr CopyEntry accessibleEnterPasswordFormCloseBtn{
        "accessibleEnterPasswordFormCloseBtn", "Close pop up"};
    static constexpr CopyEntry enterYourPassword{"enterYourPassword", "Please enter your password"};
    static constexpr CopyEntry forgottenPassword{"forgottenPassword", "Forgotten your password?"};
    static constexpr CopyEntry invalidPassword{"invalidPassword", "Incorrect password. Please try again"};

    // The casting slate.
    static constexpr CopyEntry ccSelectDevice{"ccSelectDevice", "Select casting device..."};
    // A fragment that a device name can follow. It has no blank at its end, and TranslationManager
    // trims translations, so the blank has to come from the code that joins them.
    static constexpr CopyEntry ccConnectingTo{"ccConnectingTo", "Connecting to"};
    static constexpr CopyEntry ccCastingTo{"ccCastingTo", "Casting to"};
};

} // namespace player
