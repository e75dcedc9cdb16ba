// The custom attributes' writes: a new attribute of the customers, the products or an
// operation, with its type, its default value and its options.
#pragma once

#include <string>

namespace forms::attributes {

struct NewAttribute {
  std::string name;           // cttr_name
  std::string description;    // cttr_description
  char type = 'S';            // 'S' text, 'N' number, 'D' date and time, 'B' true or false
  std::string default_value;  // as typed and trimmed; "" for none ("V" or "F" for 'B')
  bool required = false;
  std::string number_mask;
  bool use_in_customer = false;
  bool use_in_product = false;
  bool use_in_oper_and_activ = false;
  std::string oper_key;  // cttr_oper_fkey
  bool at_start_of_appointment = false;
};

// Inserts the attribute into Custom_Attributes with a new key; errors go to the caller.
void insert_attribute(const NewAttribute& attribute);

}  // namespace forms::attributes
