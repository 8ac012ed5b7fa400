/*
 * A single persistent notice tells the player when progress cannot be saved. Every frame it works
 * out the text from the data folder, the store and the preferences, and touches the label only
 * when that text has changed.
 */
#include "platform/ProgressNotice.h"

#include "engine/files.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/world.h"
#include "market/Store.h"

engine::SingletonSlot<ProgressNotice> ProgressNotice::s_instance;

void ProgressNotice::reflect(engine::TypeBuilder& t) {
    t.field("_label", &ProgressNotice::_label);
    t.field("_cannotSave", &ProgressNotice::_cannotSave);
    t.field("_otherCopy", &ProgressNotice::_otherCopy);
    t.field("_recheckSeconds", &ProgressNotice::_recheckSeconds);
}

ProgressNotice* ProgressNotice::Instance() {
    return s_instance.get();
}

void ProgressNotice::onCreate() {
    // The first instance keeps the slot; a later copy destroys its own object, and the checks in
    // onStart and onUpdate keep it idle until then.
    if (!engine::claimSingleton(s_instance, this)) {
        world().destroy(&object());
        return;
    }
    object().setPersistent();
}

void ProgressNotice::onStart() {
    if (s_instance.get() != this) return;
    if (const auto fault = world().files().dataFolderFault()) _folderFault = *fault;
    onUpdate();
}

void ProgressNotice::onDestroy() {
    engine::releaseSingleton(s_instance, this);
}

std::string ProgressNotice::message() {
    engine::Files& files = world().files();
    // Comes first: without the data folder, the text about another copy replaces any save fault.
    if (!files.holdsDataFolder()) return _otherCopy;
    // The latest failure of a save the player made says the most; a folder that refused the test
    // write at the start speaks until a try at it succeeds.
    std::string reason;
    if (const Market::Store* store = Market::Store::Instance()) reason = store->SaveFault();
    if (reason.empty()) reason = world().preferences().saveFault();
    if (reason.empty() && !_folderFault.empty()) {
        // Time adds up only while the folder fault is the one being shown. With `_recheckSeconds`
        // at 5, the folder is tried again after about five seconds, and a success empties the
        // fault and clears the notice.
        _sinceCheck += world().time().unscaledDeltaTime;
        if (_sinceCheck >= _recheckSeconds) {
            _sinceCheck = 0.0f;
            _folderFault = files.dataFolderFault().value_or("");
        }
        reason = _folderFault;
    }
    if (reason.empty()) return {};
    std::string text = _cannotSave;
    // 8 is the length of "{reason}"; a text without that marker is shown as authored.
    if (const auto at = text.find("{reason}"); at != std::string::npos) text.replace(at, 8, reason);
    return text;
}

void ProgressNotice::onUpdate() {
    if (s_instance.get() != this) return;
    std::string text = message();
    if (text == _shown) return;
    _shown = std::move(text);
    if (engine::TextLabel* label = _label.get()) label->setText(_shown);
}
