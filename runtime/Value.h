#pragma once
// The variant value that tables, settings and value files are made of.

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace rt {

class Table;

enum class Kind { Empty, Integer, Long, Double, String, Boolean, Table };

class Value {
public:
    Value() = default;
    Value(int16_t v) : v_(v) {}
    Value(int32_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(QString v) : v_(std::move(v)) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const Table& t);
    Value(Table&& t);

    Value(const Value& o);
    Value(Value&&) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&&) noexcept = default;
    ~Value();

    static Value integer(int v) { return Value(static_cast<int16_t>(v)); }
    static Value longValue(long v) { return Value(static_cast<int32_t>(v)); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isTable() const { return kind() == Kind::Table; }
    bool isNumeric() const {
        auto k = kind();
        return k == Kind::Integer || k == Kind::Long || k == Kind::Double || k == Kind::Boolean;
    }

    // Conversions follow the loose rules of Visual Basic's variants: Empty is
    // "" or 0, Booleans are -1/0 and "True"/"False", numeric text converts.
    // toDouble/toLong report through ok (and give 0) when the text is not a
    // number, the number does not fit (toLong: 32-bit, rounded half to even)
    // or the value is a table. toString and toBool throw rt::Error 13 for a
    // table; toBool gives false for text that is neither "True", "False"
    // nor a number.
    QString toString() const;
    double toDouble(bool* ok = nullptr) const;
    long toLong(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr) const { return static_cast<int>(toLong(ok)); }
    bool toBool() const;

    const Table& table() const;
    Table& table();

    // Same kind and same contents.
    bool operator==(const Value& o) const;

private:
    using TablePtr = std::unique_ptr<Table>;
    std::variant<std::monostate, int16_t, int32_t, double, QString, bool, TablePtr> v_;
};

// A two-dimensional table with lower bounds 0, indexed (i, j). A table that
// was never dimensioned has no cells and reports dimensioned() false.
class Table {
public:
    Table() = default;
    Table(int upper1, int upper2) { redim(upper1, upper2); }

    bool dimensioned() const { return dimensioned_; }
    // Upper bounds, as Visual Basic's UBound(t, 1) and UBound(t, 2).
    int ubound1() const { return n1_ - 1; }
    int ubound2() const { return n2_ - 1; }
    int count1() const { return n1_; }
    int count2() const { return n2_; }

    // Fresh table of the given upper bounds, every cell Empty.
    void redim(int upper1, int upper2);
    // Resize keeping the cells that stay inside both bounds.
    void redimPreserve(int upper1, int upper2);
    void erase();

    bool inRange(int i, int j) const { return i >= 0 && j >= 0 && i < n1_ && j < n2_; }
    // Checked access; out of range throws rt::Error 9 ("Subscript out of range").
    Value& at(int i, int j);
    const Value& at(int i, int j) const;
    Value& operator()(int i, int j) { return at(i, j); }
    const Value& operator()(int i, int j) const { return at(i, j); }

    // Cell order of the value file: the first index runs fastest.
    const std::vector<Value>& cells() const { return cells_; }
    std::vector<Value>& cells() { return cells_; }

    bool operator==(const Table& o) const;

private:
    bool dimensioned_ = false;
    int n1_ = 0;
    int n2_ = 0;
    std::vector<Value> cells_; // index i + j * n1_
};

} // namespace rt
