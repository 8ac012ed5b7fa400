#pragma once
// The inventory: the player's currencies (the coins) and tickets (skaters, power-up levels, further
// items), with lookups, the grant/take/equip rules every purchase uses, purchases, and the save file.
// One store lives for the whole process: it is made with the start-up scene (or with the persistent
// objects when a scene is started directly), reads the save file once and rewrites it after every
// change that matters. A second store object destroys itself.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/singleton.h"
#include "market/Currency.h"
#include "market/ITransaction.h"
#include "market/LocalDateTime.h"
#include "market/SaveFile.h"
#include "market/Ticket.h"
#include "market/TicketPowerUpUpgrade.h"
#include "market/TicketSkater.h"
#include "market/eSkaterType.h"

namespace Market {

class Store : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Store)
public:
    enum class LocationSource : std::int32_t { Internal = 0, External = 1 };

    // A folder searched for an existing save file.
    class Location {
    public:
        Location(std::string path, LocationSource source) : path(std::move(path)), source(source) {}
        const std::string& Path() const { return path; }
        LocationSource Source() const { return source; }

    private:
        std::string path;
        LocationSource source;
    };

    static void reflect(engine::TypeBuilder& t);

    // The store of the running game, or nullptr before it has been made.
    static Store* Instance();

    // Where the app's older private folder is, for tests. Without it the folder is asked of the engine
    // player's Android activity through the Java bridge (getFilesDir().getAbsolutePath()); off Android
    // there is no answer, and the folder is not searched.
    static void setOldPersistentFolderSource(std::function<std::string()> source);

    const std::string& FilePath() const { return m_filePath; }
    const std::string& Key() const { return m_key; }
    const LocalDateTime& RewardDate() const { return m_rewardDate; }
    bool Initialized() const { return m_initialized; }
    const std::vector<Location>& Locations() const { return locations; }

    // The stock of the first currency (the coins); 0 when there is none.
    float Coins() const;
    void setCoins(float coins);

    // Lookups: the first match, or nullptr. Ids compare exactly.
    TicketSkater* FindSkaterTicket(eSkaterType pType);
    TicketPowerUpUpgrade* FindPowerUpUpgradeTicket(std::string_view pId);
    Currency* FindCoin();
    Currency* FindCurrency(std::string_view id);
    Market::Ticket* FindTicket(std::string_view id);
    // The ticket with that id when it is of kind T, otherwise nullptr.
    template <class T>
    T* FindTicket(std::string_view id) {
        return dynamic_cast<T*>(FindTicket(id));
    }

    // The inventory rules. None of them saves.
    bool Give(Currency* c, float quantity);
    bool Give(Market::Ticket* ticket, float quantity);
    bool Give(std::string_view id, float quantity);  // a ticket with that id, else a currency
    bool Take(Market::Ticket* ticket, float quantity);
    bool Take(Currency* exchange, float quantity);
    bool Enough(const Currency* exchange, float quantity) const;
    bool IsEquipped(const Market::Ticket* t) const;
    bool Equip(Market::Ticket* t);
    bool Unequip(Market::Ticket* t);

    // Coins from a run (or taken back); these save. There is no check against the stock.
    void GiveCoins(float pCoins);
    void TakeCoins(float pCoins);

    // Executes the transaction and saves when it succeeds. True for any transaction, whatever the
    // outcome: callers read the inventory again to learn it.
    bool Buy(ITransaction* transaction);
    void buySkater(TicketSkater* pTicket);
    void buyPowerUp(TicketPowerUpUpgrade* pTicket);

    // Writes the whole inventory to the save file in the persistent data folder.
    void Save();
    // Why the last save failed ("No space left on device"), or empty text when it succeeded.
    const std::string& SaveFault() const { return m_saveFault; }
    // Every quantity and the coins to 0, then saved; equipped flags stay as they are. Called when the
    // player resets the game.
    void resetStore();

protected:
    void onCreate() override;
    // Going to the background the file is written once more: a phone may end the app there.
    void onApplicationPause(bool paused) override;
    virtual void Initialize();

private:
    void Read();
    std::string getOldPersistentFolder() const;
    // The save file at that path, or why it cannot be used (logged either way).
    SaveFile::Reading readSaveAt(const std::string& path) const;
    void TransactionCompleted(ITransaction& transaction);
    void TransactionRejected(ITransaction& transaction);
    // Credits the record of a run that a kill or an exit interrupted, once.
    void SettleRunCredit();
    // A purchase the save file does not hold is undone, so that the screen never shows it as bought.
    void buyKept(ITransaction& transaction, Market::Ticket* ticket);

    std::vector<TicketSkater> m_skaters;
    std::vector<TicketPowerUpUpgrade> m_powerUps;
    static engine::SingletonSlot<Store> s_instance;
    std::string m_filePath;
    std::string m_key;
    std::vector<Currency> m_currencies;
    std::vector<Market::Ticket> m_items;
    std::vector<Market::Ticket*> m_tickets;  // m_items, then m_skaters, then m_powerUps
    LocalDateTime m_rewardDate;
    bool m_initialized = false;
    bool m_keepAsideBeforeSave = false;  // the file in the data folder holds what could not be read
    std::vector<Location> locations;
    std::string m_saveFault;
};

}  // namespace Market
