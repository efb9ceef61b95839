#include "runtime/data/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr std::size_t MAX_DEPTH = 128;

/// Builds values straight from the parser's steps, so that depth is refused before it is built.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
public:
    const Value& result() const { return _result; }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return enter(Value::record()); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(Value::list()); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

    bool key(string_t& name) override
    {
        _key = std::move(name);
        return true;
    }

private:
    bool add(const Value& value)
    {
        if (_open.empty())
            _result = value;
        else if (const auto list = _open.back().asList())
            list->push_back(value);
        else
            _open.back().set(_key, value);
        return true;
    }

    bool enter(const Value& container)
    {
        add(container);
        _open.push_back(container);
        return _open.size() <= MAX_DEPTH;
    }

    bool leave()
    {
        _open.pop_back();
        return true;
    }

    Value _result;
    List _open;
    std::string _key;
};

class Writer {
public:
    std::string take() { return std::move(_json); }

    void write(const Value& value)
    {
        if (value.isText())
            writeText(value.toText());
        else if (value.isBoolean() || (value.isNumber() && std::isfinite(value.toNumber())))
            _json += value.toText();
        else if ((value.isList() || value.isRecord()) && canEnter(value))
            writeContainer(value);
        else
            _json += "null";
    }

private:
    bool canEnter(const Value& container) const
    {
        return _open.size() < MAX_DEPTH && std::ranges::find(_open, container) == _open.end();
    }

    void writeContainer(const Value& container)
    {
        _open.push_back(container);
        if (const auto list = container.asList())
            writeList(*list);
        else
            writeRecord(container);
        _open.pop_back();
    }

    void writeList(const List& list)
    {
        _json += '[';
        for (const char* separator = ""; const auto& element : list) {
            _json += std::exchange(separator, ",");
            write(element);
        }
        _json += ']';
    }

    void writeRecord(const Value& record)
    {
        _json += '{';
        for (const char* separator = ""; const auto& key : record.keys()) {
            if (const auto field = record[key]; !field.isAbsent()) {
                _json += std::exchange(separator, ",");
                writeText(key);
                _json += ':';
                write(field);
            }
        }
        _json += '}';
    }

    void writeText(std::string_view text)
    {
        _json += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    std::string _json;
    List _open;
};

} // namespace

std::optional<Value> parseJson(std::string_view text)
{
    Reader reader;
    if (!nlohmann::json::sax_parse(text, &reader))
        return std::nullopt;
    return std::optional<Value>(std::in_place, reader.result());
}

std::string toJson(const Value& value)
{
    Writer writer;
    writer.write(value);
    return writer.take();
}

} // namespace runtime
