// What the finance registers share: the three-line message of fields that keep a record from
// being saved, and the refusal to delete a record that other rows still point to.
#pragma once

#include <string>
#include <vector>

namespace registers {

// "Informação inválida no campo" (or the plural), the captions joined by ", " and the count
// ("1 erro  foi detectado!", "2 erros  foram detectados!"), on lines ended by a carriage
// return alone; empty when no caption is given.
std::string validation_message(const std::vector<std::string>& captions);

// A number text of SqlNumber's form ("-12.3456") with its decimals cut, never rounded, to
// `decimals` places: what the registers store of a typed percentage or amount.
std::string cut_decimals(const std::string& number_text, int decimals);

// A stored number as the forms show it: at most two decimals, no trailing zeros, with the
// workstation's decimal mark ("33,33", "30").
std::string display_number(double value);

// A column of another table that holds the key of a register's row.
struct KeyReference {
  const char* table;
  const char* column;
  const char* caption;  // how the user names the referring rows
};

// When a row of one of the references holds `key`, tells the user which data depends on it and
// returns true; the caller then deletes nothing. A reference whose table or column this
// database lacks is skipped.
bool refuse_delete_when_referenced(const std::string& key,
                                   const std::vector<KeyReference>& references);

}  // namespace registers
