#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CEqItem;
class CEqList;
class CProfile;
namespace vb {
class SeqTextReader;
}


// A basic unit of the game: infantry, a vehicle, a slave robot or an
// autonomous robot, with its statistics, special properties, crew spaces and
// the equipment it carries. A master unit (FullInfo) recomputes both of its
// costs whenever a cost input changes; a reference copy keeps the costs it
// was given and only rescales them when its Quantity changes.
//
// Both costs already include Quantity. A 16-bit overflow in a cost rule
// raises vb::VbError 6 to the caller and leaves the stored costs as they
// were; a crew index outside 0..3 raises vb::VbError 9.
class CUnit {
public:
    static constexpr int StatCount = 5;
    static constexpr int SpecialPropCount = 6;
    static constexpr int CrewCount = 4;

    // Values of UnitType.
    enum Type : int { Infantry = 0, Vehicle = 1, SlaveRobot = 2, AutonomousRobot = 3 };

    // Indexes of StatValue.
    enum Stat : int { MV = 0, SS = 1, FA = 2, PF = 3, DP = 4 };

    // Indexes of SpecialProp: 0, 1, 2 and 5 are flags (non-zero is set),
    // 3 and 4 are levels.
    enum SpecialProperty : int {
        Flyer = 0,
        SharpShooter = 1,
        Medic = 2,
        OfficerLevel = 3,
        HeroicSaveLevel = 4,
        Ferocious = 5,
    };

    // Indexes of Crew.
    enum CrewSpace : int {
        FullyExposed = 0,
        PartiallyExposed = 1,
        FullyEnclosed = 2,
        LifeSupport = 3,
    };

    // An infantry master with the type's base statistics, costing 5.
    CUnit();

    QString Key() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }

    // A value below 1 becomes 1. A master recomputes; a reference copy
    // scales its stored costs by new / old quantity.
    int16_t Quantity() const { return m_quantity; }
    void SetQuantity(int16_t quantity);

    // 2 or more selects cost rule V2, below 2 rule V1.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version);

    bool FullInfo() const { return m_fullInfo != 0; }
    void SetFullInfo(bool fullInfo) { m_fullInfo = fullInfo ? 1 : 0; }

    // Copies source into this unit. The equipment is deep-copied and the
    // unit ends with exactly the source's stored costs and statistics.
    void Clone(const CUnit& source);
    std::shared_ptr<CUnit> Clone() const;

    // Setting the type applies its defaults (class texts, base statistics,
    // base cost; crew and special properties cleared) but keeps the current
    // statistics; InitUnit gives the type's base statistics.
    int UnitType() const { return m_unitType; }
    void SetUnitType(int unitType);

    // The class and subclass a type gives its units; none for a type the
    // program does not know, whose units keep the texts they hold. A
    // master's reader replaces what its file says of them by these.
    struct ClassTexts {
        QString unitClass;
        QString subclass;
    };
    static std::optional<ClassTexts> ClassTextsOfType(int unitType);

    // An index outside 0..4 is ignored by the setter and reads as 0. The
    // setter stores the value, then applies the statistic limits.
    int16_t StatValue(int index) const;
    void SetStatValue(int index, int16_t value);

    // An index outside 0..5 is ignored by the setter and reads as 0.
    int16_t SpecialProp(int index) const;
    void SetSpecialProp(int index, int16_t value);

    double PointCost() const { return m_pointCost; }
    double EquippedPointCost() const { return m_equippedPointCost; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    QString UnitClass() const { return m_unitClass; }
    QString UnitSubclass() const { return m_unitSubclass; }
    // The class texts as an import fits them to what its target file keeps;
    // everything else sets them through the type.
    void SetImportedClassTexts(const QString& unitClass, const QString& subclass)
    {
        m_unitClass = unitClass;
        m_unitSubclass = subclass;
    }

    // Raise vb::VbError 9 for an index outside 0..3. A negative count
    // becomes 0.
    int16_t Crew(int index) const;
    void SetCrew(int index, int16_t value);

    // Masters only: the rule chosen by Version, times Quantity.
    void CalculatePointCost();
    // One rule, stored as it comes: no Quantity factor, FullInfo ignored.
    void CalculatePointCostV2();
    void CalculatePointCostV1();

    // An empty unit of the current type; Quantity, FullInfo and Version stay.
    void InitUnit();

    double CrewPointCostV1() const;
    double CrewPointCostV2() const;

    // Adds an equipment entry as a reference copy; Individual Armour raises
    // the PF through the limits. False (never an error) when a step fails;
    // an entry holding nothing is refused with nothing changed.
    bool AddItem(const std::shared_ptr<CEqItem>& entry);

    // Removes equipment by position or key; Individual Armour lowers the PF
    // again. False (never an error) when the entry is missing.
    bool RemoveItem(int position);
    bool RemoveItem(const QString& key);

    // The unit's own list, shared: changing it changes the unit's equipment
    // without a recalculation.
    std::shared_ptr<CEqList> EqList() const { return m_eqList; }

    // "Officer +2, Medic, Flyer" style summary; "" when nothing is set.
    QString SpecialPropertiesStr() const;

    // The unit record "#U" in section of profile, a master with its
    // equipment list in section_EQLIST. A master reads back with the type's
    // defaults, the statistics as stored (no limits) and both costs
    // recomputed; a reference copy keeps its costs. False (never an error)
    // on any failure.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition unit record "#U" (readTag false when the caller has
    // read the tag). The type's defaults apply before the class texts of the
    // file are read; records older than version 2 have FA on the old scale
    // and get it converted. A master brings its equipment list and gets both
    // costs recomputed; a reference copy keeps the costs behind "#P". False
    // (never an error) on any failure.
    bool ImportInfoV1(vb::SeqTextReader& input, bool readTag);

private:
    struct Costs {
        double unit;
        double equipped;
    };

    void SetTypeDefaults();
    void importMasterBodyV1(vb::SeqTextReader& input, int16_t recordVersion);
    void applyStatLimits(int index);
    Costs computeCosts(bool ruleV2) const;
    double crewCost(bool ruleV2) const;
    bool isSet(SpecialProperty flag) const { return m_specialProp[flag] != 0; }
    template <typename Index>
    bool removeItemAt(const Index& index);

    static double StatCost(int16_t value);

    QString m_name;
    QString m_descr;
    QString m_key;
    QString m_unitClass = QStringLiteral("Infantry");
    QString m_unitSubclass;
    std::array<int16_t, StatCount> m_statValue{};
    std::array<int16_t, StatCount> m_baseStat{};
    std::array<int16_t, SpecialPropCount> m_specialProp{};
    std::array<int16_t, CrewCount> m_crew{};
    std::shared_ptr<CEqList> m_eqList;
    double m_pointCost = 0.0;
    double m_equippedPointCost = 0.0;
    double m_typeBaseCost = 5.0;
    int m_unitType = Infantry;
    int16_t m_quantity = 1;
    int16_t m_fullInfo = 1;
    int16_t m_version = 2;
};
