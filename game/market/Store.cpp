#include "market/Store.h"

#include <array>
#include <filesystem>

#include "engine/files.h"
#include "engine/java_bridge.h"
#include "engine/object.h"
#include "engine/world.h"
#include "market/CatalogueFields.h"
#include "market/RunCredit.h"
#include "market/SaveFile.h"
#include "market/StoredValue.h"
#include "market/TransactionPowerUp.h"
#include "market/TransactionSkater.h"
#include "platform/Logger.h"

namespace Market {
namespace {

constexpr std::string_view kTag = "Store";
constexpr std::string_view kCoinId = "coin";

// Folders on removable storage where earlier releases kept the save file, searched first and in this
// order. On the device they are these absolute paths; elsewhere the same tree is re-rooted under
// "<persistent data folder>/legacy/", so "/mnt/ext_card/..." is looked for at
// "<data>/legacy/mnt/ext_card/...".
constexpr std::array<std::string_view, 6> kLegacyExternalFolders = {
    "mnt/ext_card/Android/data/com.quovalent.lanerush/files/",
    "mnt/external_sd/Android/data/com.quovalent.lanerush/files/",
    "mnt/ext_sd/Android/data/com.quovalent.lanerush/files/",
    "mnt/external/Android/data/com.quovalent.lanerush/files/",
    "mnt/extSdCard/Android/data/com.quovalent.lanerush/files/",
    "mnt/externalSdCard/Android/data/com.quovalent.lanerush/files/",
};

// A test's folder, for the game's thread: a street checker's world on a thread of its own looks
// where the platform says.
std::function<std::string()>& oldPersistentFolderSource() {
    thread_local std::function<std::string()> source;
    return source;
}

void storeLog(std::string_view message, logType level = logType::debug) {
    logMessage(kTag, message, level);
}

}  // namespace

engine::SingletonSlot<Store> Store::s_instance;

void Store::reflect(engine::TypeBuilder& t) {
    t.field("m_skaters", &Store::m_skaters);
    t.field("m_powerUps", &Store::m_powerUps);
    t.field("m_filePath", &Store::m_filePath, [](const std::string& name) {
        // The save is written at the data folder combined with this name: it must stay inside.
        const std::filesystem::path path(name);
        bool leaves = name.empty() || path.has_root_path() || path.has_root_name() || !path.has_filename();
        for (const auto& part : path) leaves = leaves || part == "..";
        if (leaves)
            throw engine::AssetError("'" + name +
                                     "' is not a file name inside the data folder (no absolute path, no '..')");
    });
    t.field("m_key", &Store::m_key);
    t.field("m_currencies", &Store::m_currencies);
    t.field("m_items", &Store::m_items);
}

Store* Store::Instance() {
    return s_instance.get();
}

void Store::setOldPersistentFolderSource(std::function<std::string()> source) {
    oldPersistentFolderSource() = std::move(source);
}

void Store::onCreate() {
    const std::string dataFolder = world().files().persistentDataPath();
    const std::string legacyRoot = world().platform().platformName() == "Android"
                                       ? std::string("/")
                                       : engine::Files::combine(dataFolder, "legacy");
    // The order matters, as getFileLocation() takes the first file it finds: removable storage,
    // then the current data folder, then the old internal one.
    for (std::string_view folder : kLegacyExternalFolders)
        locations.emplace_back(engine::Files::combine(legacyRoot, folder), LocationSource::External);
    locations.emplace_back(dataFolder, LocationSource::Internal);
    locations.emplace_back(getOldPersistentFolder(), LocationSource::Internal);

    // A second store destroys its own object and stops before Initialize(), so the first keeps its
    // state and stays the one Instance() returns.
    if (s_instance) {
        world().destroy(&object());
        return;
    }
    s_instance = this;
    object().setPersistent();
    Initialize();
}

void Store::Initialize() {
    m_tickets.clear();
    for (Market::Ticket& t : m_items) m_tickets.push_back(&t);
    for (TicketSkater& t : m_skaters) m_tickets.push_back(&t);
    for (TicketPowerUpUpgrade& t : m_powerUps) m_tickets.push_back(&t);
    m_rewardDate = LocalDateTime::now();
    m_initialized = true;
    Read();
    SettleRunCredit();
}

void Store::SettleRunCredit() {
    // The copy of the game that holds the data folder settles its records, and only it.
    if (!world().files().holdsDataFolder()) return;
    const std::string folder = world().files().persistentDataPath();
    const std::string path = engine::Files::combine(folder, RunCredit::kFileName);
    const engine::Files::Reading file = engine::Files::readAtMost(path, RunCredit::kMaxFileBytes);
    if (file.status == engine::Files::ReadStatus::Absent) return;
    std::string fault = file.status == engine::Files::ReadStatus::TooBig ? "it is too big" : "it cannot be read";
    const auto record =
        file.status == engine::Files::ReadStatus::Read ? RunCredit::parse(file.text, fault) : std::nullopt;
    if (!record) {
        // Kept, not credited: coins on a guess could be coins twice.
        storeLog("The record of an unfinished run " + path + " is not applied: " + fault, logType::warning);
        if (const auto aside = engine::Files::keepAside(path))
            storeLog("The record that could not be read is kept as " + *aside, logType::warning);
        return;
    }
    if (Coins() != record->stock) {
        // The save moved on since the record was written: the run's end, or this very credit, is in it.
        storeLog("The coins of an unfinished run are already in the save");
        RunCredit::drop(folder);
        return;
    }
    storeLog("Crediting the coins of an unfinished run: " + StoredValue::formatNumber(record->coins));
    GiveCoins(record->coins);
    // A save that failed leaves the record for the next start, which finds the old stock again.
    if (m_saveFault.empty()) RunCredit::drop(folder);
}

// An installed source replaces the Java lookup entirely. A failed lookup gives an empty text,
// which getFileLocation() skips.
std::string Store::getOldPersistentFolder() const {
    if (const auto& source = oldPersistentFolderSource()) return source();
    // The engine player's activity -> getFilesDir() -> getAbsolutePath(). Off Android there is no VM and
    // every step gives nothing; the Java objects are global references released when they go.
    const engine::java::Bridge bridge = engine::java::Bridge::process();
    const engine::java::JavaObject activity =
        bridge.staticObjectField("com.tarmiro.engine.EnginePlayer", "currentActivity", "android.app.Activity");
    const engine::java::JavaObject folder = bridge.callObject(activity, "getFilesDir", "java.io.File");
    return bridge.callText(folder, "getAbsolutePath").value_or("");
}

SaveFile::Reading Store::readSaveAt(const std::string& path) const {
    storeLog("Read from path: " + path);
    const engine::Files::Reading file = engine::Files::readAtMost(path, SaveFile::kMaxFileBytes);
    std::string fault;
    SaveFile::Reading reading;
    if (file.status == engine::Files::ReadStatus::TooBig)
        fault = "the file is bigger than " + std::to_string(SaveFile::kMaxFileBytes) + " bytes";
    else if (file.status != engine::Files::ReadStatus::Read)
        fault = "the file cannot be read";
    else if (reading = SaveFile::read(file.text, m_key); !reading.root)
        fault = reading.fault;
    if (!fault.empty()) {
        storeLog("Nothing applied from " + path + ": " + fault, logType::warning);
        return {std::nullopt, fault, false};
    }
    if (!reading.wellFormed)
        storeLog("Some members of " + path + " cannot be read; the others are applied", logType::warning);
    return reading;
}

void Store::Read() {
    if (!m_initialized) return;
    // Once the game has written its own save, that file is the player's progress: the folders of
    // earlier releases are read only while the data folder holds no readable save of ours, and a
    // file that cannot be used in one folder does not hide a good one in the next.
    const std::string ownFile = engine::Files::combine(world().files().persistentDataPath(), m_filePath);
    m_keepAsideBeforeSave = false;
    if (engine::Files::exists(ownFile)) {
        const SaveFile::Reading reading = readSaveAt(ownFile);
        // A file read only in part, or not at all, is kept as it was before the next save replaces it.
        m_keepAsideBeforeSave = !reading.wellFormed;
        if (reading.root) {
            SaveFile::apply(*reading.root, m_currencies, m_tickets, m_rewardDate);
            return;
        }
    }
    bool found = engine::Files::exists(ownFile);
    for (const Location& location : locations) {
        if (location.Path().empty()) continue;
        const std::string path = engine::Files::combine(location.Path(), m_filePath);
        if (path == ownFile || !engine::Files::exists(path)) continue;
        found = true;
        if (const SaveFile::Reading reading = readSaveAt(path); reading.root) {
            SaveFile::apply(*reading.root, m_currencies, m_tickets, m_rewardDate);
            return;
        }
    }
    if (!found) storeLog("Read from path: EMPTY!");
}

void Store::onApplicationPause(bool paused) {
    if (paused) Save();
}

void Store::Save() {
    if (!m_initialized) return;
    const std::string path = engine::Files::combine(world().files().persistentDataPath(), m_filePath);
    storeLog("Save to path: " + path);
    // The write goes through a temp file renamed over the old one: an interrupted save leaves the
    // previous file whole.
    const std::string text = SaveFile::text(m_key, m_rewardDate, m_currencies, m_tickets);
    if (m_keepAsideBeforeSave) {
        // What could not be read is the player's too: it stays beside the save rather than be lost.
        m_keepAsideBeforeSave = false;
        if (const auto aside = engine::Files::keepAside(path))
            storeLog("The save file that could not be read is kept as " + *aside, logType::warning);
    }
    if (engine::Files::writeAllText(path, text)) {
        m_saveFault.clear();
        return;
    }
    m_saveFault = engine::Files::lastWriteFault();
    storeLog("Save to path failed: " + path, logType::error);
}

// Equipped flags are left alone, but IsEquipped() also needs a quantity above 0, so nothing counts
// as equipped afterwards. Of the currencies only the coin is emptied.
void Store::resetStore() {
    for (TicketSkater& t : m_skaters) t.setQuantity(0.0f);
    for (TicketPowerUpUpgrade& t : m_powerUps) t.setQuantity(0.0f);
    for (Market::Ticket* t : m_tickets) t->setQuantity(0.0f);
    if (Currency* coin = FindCoin()) coin->setStock(0.0f);
    Save();
}

// The first currency in the list stands for the coins here, while FindCoin() searches by id, so
// "coin" must be listed first for both to reach the same record.
float Store::Coins() const {
    return m_currencies.empty() ? 0.0f : m_currencies.front().Stock();
}

void Store::setCoins(float coins) {
    if (m_currencies.empty()) {
        storeLog("There is no currency to hold the coins", logType::error);
        return;
    }
    // Applied as a difference: going from 100 to 130 gives 30, and from 100 to 60 gives -40.
    Give(&m_currencies.front(), coins - Coins());
}

TicketSkater* Store::FindSkaterTicket(eSkaterType pType) {
    for (TicketSkater& t : m_skaters)
        if (t.skaterType() == pType) return &t;
    return nullptr;
}

TicketPowerUpUpgrade* Store::FindPowerUpUpgradeTicket(std::string_view pId) {
    for (TicketPowerUpUpgrade& t : m_powerUps)
        if (t.Id() == pId) return &t;
    return nullptr;
}

Currency* Store::FindCoin() {
    return FindCurrency(kCoinId);
}

Currency* Store::FindCurrency(std::string_view id) {
    for (Currency& c : m_currencies)
        if (c.Id() == id) return &c;
    return nullptr;
}

Market::Ticket* Store::FindTicket(std::string_view id) {
    for (Market::Ticket* t : m_tickets)
        if (t->Id() == id) return t;
    return nullptr;
}

bool Store::Give(Currency* c, float quantity) {
    if (!c) return false;
    c->setStock(c->Stock() + quantity);
    return true;
}

// A quantity of 0 counts as a failure for a ticket, while the currency overload accepts it.
bool Store::Give(Market::Ticket* ticket, float quantity) {
    if (!ticket || quantity == 0.0f) return false;
    ticket->setQuantity(ticket->Quantity() + quantity);
    return true;
}

// Tickets are searched before currencies, so an id used by both gives the ticket.
bool Store::Give(std::string_view id, float quantity) {
    if (Market::Ticket* t = FindTicket(id)) return Give(t, quantity);
    if (Currency* c = FindCurrency(id)) return Give(c, quantity);
    return false;
}

// All or nothing: with 3 held, taking 3 leaves 0, while taking 4 returns false and changes
// nothing.
bool Store::Take(Market::Ticket* ticket, float quantity) {
    if (!ticket || quantity == 0.0f || quantity > ticket->Quantity()) return false;
    ticket->setQuantity(ticket->Quantity() - quantity);
    return true;
}

bool Store::Take(Currency* exchange, float quantity) {
    if (!exchange || exchange->Stock() < quantity) return false;
    exchange->setStock(exchange->Stock() - quantity);
    return true;
}

bool Store::Enough(const Currency* exchange, float quantity) const {
    return exchange && quantity <= exchange->Stock();
}

bool Store::IsEquipped(const Market::Ticket* t) const {
    return t && t->Quantity() > 0.0f && t->Equipped();
}

bool Store::Equip(Market::Ticket* t) {
    if (!t || t->Quantity() <= 0.0f) return false;
    t->setEquipped(true);
    return true;
}

// A ticket with quantity 0 does not count as equipped, so its flag stays as it is and the result
// is false.
bool Store::Unequip(Market::Ticket* t) {
    if (!t || !IsEquipped(t)) return false;
    t->setEquipped(false);
    return true;
}

void Store::GiveCoins(float pCoins) {
    setCoins(Coins() + pCoins);
    Save();
}

void Store::TakeCoins(float pCoins) {
    setCoins(Coins() - pCoins);
    Save();
}

// The result only says that a transaction was run; its outcome is told by the events. Each call
// adds two more handlers, so passing the same transaction again would notify the store twice.
bool Store::Buy(ITransaction* transaction) {
    if (!transaction) return false;
    // The store outlives every purchase, but a handle keeps a late event from reaching a store that
    // has gone with its world.
    const engine::Handle<Store> self(this);
    transaction->Success.add([self](ITransaction& t) {
        if (Store* store = self.get()) store->TransactionCompleted(t);
    });
    transaction->Fail.add([self](ITransaction& t) {
        if (Store* store = self.get()) store->TransactionRejected(t);
    });
    // The handlers are added before this, so that an event raised during Excecute() reaches the
    // store.
    transaction->Excecute();
    return true;
}

// Both purchases save whatever the outcome, after Buy's TransactionCompleted has saved a success:
// a purchase that succeeds writes the inventory twice, the same bytes both times (each write is
// atomic). Keep both: TransactionCompleted saves every transaction run through Buy, and this save
// is the one a refused purchase gets; dropping either changes when the file is written. A purchase
// whose save failed is undone, so that it never looks bought.
void Store::buyKept(ITransaction& transaction, Market::Ticket* ticket) {
    std::vector<float> stocks;
    for (const Currency& c : m_currencies) stocks.push_back(c.Stock());
    const float quantity = ticket ? ticket->Quantity() : 0.0f;
    const bool equipped = ticket && ticket->Equipped();
    Buy(&transaction);
    Save();
    if (m_saveFault.empty()) return;
    const bool changed = ticket && (ticket->Quantity() != quantity || ticket->Equipped() != equipped);
    for (std::size_t i = 0; i < m_currencies.size(); ++i) m_currencies[i].setStock(stocks[i]);
    if (ticket) {
        ticket->setQuantity(quantity);
        ticket->setEquipped(equipped);
    }
    if (changed) storeLog("The purchase of " + ticket->Id() + " is undone: it could not be saved", logType::warning);
}

void Store::buySkater(TicketSkater* pTicket) {
    TransactionSkater transaction(pTicket, FindCoin());
    buyKept(transaction, pTicket);
}

void Store::buyPowerUp(TicketPowerUpUpgrade* pTicket) {
    TransactionPowerUp transaction(pTicket, FindCoin());
    buyKept(transaction, pTicket);
}

void Store::TransactionCompleted(ITransaction&) {
    Save();
}

void Store::TransactionRejected(ITransaction&) {}

}  // namespace Market
