#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>

class CUnit;
class CMultUnit;
class CProfile;
namespace vb {
class SeqTextReader;
}


// One entry of a unit list: holds a unit or a squad (shared, never copied)
// and passes the members both have on to it, so lists, documents and windows
// treat units and squads alike. The forwarding members raise vb::VbError 91
// when the entry holds nothing.
class CGenUnit {
public:
    // Values of GenUnitClass and kinds of NewUnit.
    enum Kind : int { None = 0, BasicUnit = 1, Squad = 2 };

    using Held = std::variant<std::monostate, std::shared_ptr<CUnit>, std::shared_ptr<CMultUnit>>;

    CGenUnit() = default;

    QString Key() const;
    void SetKey(const QString& key);

    int16_t Version() const;
    void SetVersion(int16_t version);

    bool FullInfo() const;
    void SetFullInfo(bool fullInfo);

    int GenUnitClass() const { return m_genUnitClass; }

    QString Name() const;
    void SetName(const QString& name);

    QString Descr() const;
    void SetDescr(const QString& descr);

    // A squad recomputes its costs from its members on reading.
    double PointCost() const;
    double EquippedPointCost() const;

    // The held unit or squad itself (monostate when none).
    Held Unit() const { return m_unit; }
    // The held unit / squad, or null when the entry holds the other kind or
    // nothing.
    std::shared_ptr<CUnit> HeldUnit() const;
    std::shared_ptr<CMultUnit> HeldMultUnit() const;
    bool HoldsUnit() const { return !std::holds_alternative<std::monostate>(m_unit); }

    // Holds the given unit or squad and sets GenUnitClass to match; a null
    // pointer changes nothing.
    void SetUnit(const std::shared_ptr<CUnit>& unit);
    void SetUnit(const std::shared_ptr<CMultUnit>& squad);

    // Releases the held unit and holds a new one of the given kind (1 unit,
    // 2 squad); any other kind leaves the entry holding nothing with
    // GenUnitClass unchanged. Returns what the entry now holds.
    Held NewUnit(int kind);

    // Deep copy: this entry gets its own new unit or squad cloned from
    // source's. Raises 91 when source holds nothing.
    void Clone(const CGenUnit& source);
    std::shared_ptr<CGenUnit> Clone() const;

    void CalculatePointCost();

    int16_t Quantity() const;
    void SetQuantity(int16_t quantity);

    // Writes the held unit's or squad's record (False when the entry holds
    // nothing); reads a record, holding a new unit ("#U") or squad ("#MU")
    // first. Any other tag gives False and the entry keeps what it held.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // A first-edition record: "#U" makes the entry hold a new unit, "#MU" a
    // new squad, which then imports itself. Any other tag gives False and
    // the entry keeps what it held.
    bool ImportInfoV1(vb::SeqTextReader& input);

private:
    Held m_unit;
    int m_genUnitClass = None;
};
