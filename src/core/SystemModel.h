#pragma once
// The facts of the bettor's system that several windows show or act on. Its
// setters are the only writers of these facts, and each announces a change with
// a signal; a window that shows a fact connects to the signal and redraws
// itself, so nobody paints or reads another window's controls.

#include <QObject>
#include <QString>

#include <cstring>
#include <type_traits>

// The four "aktiv" switches of the main window.
enum class ConditionSwitch { StartNr, Points, Payout, Other };

// The texts of the main window's result and count labels, and its caption. The
// first three are saved in the system file.
enum class MainText {
    RowSummary,         // rows, coupons and price; "x" when stale; the count while building
    SingleCouponRows,   // the rows of the marks on one coupon
    HorseCount,         // the horses in groups
    UsedConditions,     // the group conditions in use
    StartNrConditions,  // the active start-number conditions
    PointsConditions,   // the active points conditions
    ReserveLetter,      // the reserve rule
    Caption,            // the main window's title, set on its first showing
};
constexpr int MainTextCount = static_cast<int>(MainText::Caption) + 1;

class SystemModel : public QObject {
    Q_OBJECT
public:
    // The program's one model.
    static SystemModel& instance();

    bool switchOn(ConditionSwitch which) const { return switches_[static_cast<int>(which)]; }
    void setSwitch(ConditionSwitch which, bool on);

    const QString& text(MainText which) const { return texts_[static_cast<int>(which)]; }
    // Every write is announced, also of the same text, so a label always shows the latest.
    void setText(MainText which, const QString& text);

    // The marks live in the tables (HorseGroups); these announce their changes.
    // One horse went from group `before` (0: none) to the group its group row holds now.
    void announceHorseGroupChanged(int race, int startNr, int before)
    {
        markModified();
        emit horseGroupChanged(race, startNr, before);
    }
    // Every horse was taken out of its group.
    void announceMarksCleared()
    {
        markModified();
        emit marksCleared();
    }
    // A load put its marks into the tables, which were cleared before; a window
    // paints the horses in groups over the cleared look.
    void announceMarksLoaded() { emit marksLoaded(); }
    // A load put its winner-count filter into the tables.
    void announceWinnerFilterLoaded() { emit winnerFilterLoaded(); }
    // The smart reduction's coupon state goes back to its start.
    void announceCouponStateReset() { emit couponStateReset(); }
    // The marks' one coupon changed: what was worked out from it no longer holds.
    void announceSingleCouponChanged() { emit singleCouponChanged(); }
    // A load put the points conditions, the reserves, or the horses' reduced
    // shares into the tables.
    void announcePointsConditionsLoaded() { emit pointsConditionsLoaded(); }
    void announceReservesLoaded() { emit reservesLoaded(); }
    void announceReducedSharesLoaded() { emit reducedSharesLoaded(); }
    // The group conditions were cleared, or loaded.
    void announceGroupConditionsCleared()
    {
        markModified();
        emit groupConditionsCleared();
    }
    void announceGroupConditionsLoaded() { emit groupConditionsLoaded(); }

    // The reserves must be looked over: the own reserve order no longer fits the
    // marks. Every write is announced, as for the texts.
    bool reservesToCheck() const { return reservesToCheck_; }
    void setReservesToCheck(bool check);

    // The system holds a change that its file would carry and that is not on
    // disk: set by every such change (marks, filter, conditions and their
    // switches, reserves, points, payout limits, name and date, a construction,
    // an import), cleared by a save and by a load. What follows from the file
    // alone (the reserve rows laid out afresh from the marks) is no change.
    // Announced when it changes.
    bool modified() const { return modified_; }
    void setModified(bool modified);
    void markModified() { setModified(true); }

    // The file the system was loaded from or last saved to (empty while it has
    // none): the name its save dialog offers. Set by a save and by a load; no
    // window shows it.
    const QString& ownFile() const { return ownFile_; }
    void setOwnFile(const QString& path) { ownFile_ = path; }

    // The system's name and date (in the shared data) were replaced, as by a load.
    void announceNameAndDate() { emit nameAndDateChanged(); }
    // The system's horse shares (in the shared data) were computed again.
    void announceHorseShares() { emit horseSharesChanged(); }

signals:
    // Emitted only when the switch really changed.
    void switchChanged(ConditionSwitch which, bool on);
    void textChanged(MainText which, const QString& text);
    void horseGroupChanged(int race, int startNr, int before);
    void marksCleared();
    void marksLoaded();
    void winnerFilterLoaded();
    void couponStateReset();
    void singleCouponChanged();
    void pointsConditionsLoaded();
    void reservesLoaded();
    void reducedSharesLoaded();
    void groupConditionsCleared();
    void groupConditionsLoaded();
    void reservesToCheckChanged(bool check);
    void modifiedChanged(bool modified);
    void nameAndDateChanged();
    void horseSharesChanged();
    // The system was replaced or changed: loaded from a file, built again, coupons
    // dropped or taken back, reserves changed.
    void systemChanged();

private:
    bool switches_[4] = {false, false, false, false};
    // The caption is empty until the first showing.
    QString texts_[MainTextCount] = {QString(), QString(), QString(), QStringLiteral("Villkor, 0 st"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-")};
    bool reservesToCheck_ = false;
    bool modified_ = false;
    QString ownFile_;
};

// Shorthand for SystemModel::instance().
inline SystemModel& Model() { return SystemModel::instance(); }

// Marks the system modified at the end of its scope when the table of plain
// values it watches changed meanwhile: for a command that may leave it as it was.
template <class Table>
class ModifiedWatch {
    static_assert(std::is_trivially_copyable_v<Table>);

public:
    explicit ModifiedWatch(const Table& table) : table_(table) { std::memcpy(before_, &table, sizeof table); }
    ~ModifiedWatch()
    {
        if (std::memcmp(before_, &table_, sizeof table_) != 0)
            Model().markModified();
    }
    ModifiedWatch(const ModifiedWatch&) = delete;
    ModifiedWatch& operator=(const ModifiedWatch&) = delete;

private:
    const Table& table_;
    unsigned char before_[sizeof(Table)];
};

// Called by whatever has just changed the system; marks it modified (a load
// clears that again once it is done).
void AnnounceSystemChanged();
