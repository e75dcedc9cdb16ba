// The store of the intelligent-code structure: attribute groups and their order
// (`Product_Attribute_Group`), the ordered membership of attribute definitions in a group
// (`Product_Attribute_Group_Definition`), the definitions with their code size
// (`Product_Attribute_Definition`) and their values (`Product_Attribute_Definition_Values`).
// Orders run 1 to n: an insertion appends, a deletion renumbers what remains, an exchange swaps
// two neighbours. Every change that reads an order and writes it runs in one transaction under
// the list's numbering lock, so two workstations never store the same position; a failure
// leaves nothing of the change. The Delete members answer whether a row was deleted.
#pragma once

#include <string>

namespace products::attributes {

class Cls_Zevaduzize_Group {
 public:
  bool Add(const std::string& sNome);
  bool Add_Relationship(const std::string& sGroup_Pkey, const std::string& sAtt_Pkey);
  bool Delete(const std::string& sGroup_Pkey);
  bool Delete_Relationship(const std::string& sGroup_Pkey, const std::string& sAtt_Pkey);
  bool Exist_Group(const std::string& sNome);
  bool UP_Order(const std::string& sGroup_Pkey) { return Swap(sGroup_Pkey, "-"); }
  bool DOWN_Order(const std::string& sGroup_Pkey) { return Swap(sGroup_Pkey, "+"); }
  bool UP_Order_Relationship(const std::string& sGroup_Pkey, const std::string& sAtt_Pkey) {
    return Swap_Relationship(sGroup_Pkey, sAtt_Pkey, "-");
  }
  bool DOWN_Order_Relationship(const std::string& sGroup_Pkey, const std::string& sAtt_Pkey) {
    return Swap_Relationship(sGroup_Pkey, sAtt_Pkey, "+");
  }

 private:
  bool Swap(const std::string& sGroup_Pkey, const std::string& direction);
  bool Swap_Relationship(const std::string& sGroup_Pkey, const std::string& sAtt_Pkey,
                         const std::string& direction);
};

class Cls_Zevaduzize_Att {
 public:
  bool Add(const std::string& sNome, int iCode_Size);
  bool Add_Value(const std::string& sAtt_Pkey, const std::string& sCode, const std::string& sNome);
  bool Delete(const std::string& sAtt_Pkey);
  bool Delete_Value(const std::string& sValue_Pkey);
  bool Exist_Att(const std::string& sNome);
  bool Exist_Value(const std::string& sAtt_Pkey, const std::string& sNome);
};

}  // namespace products::attributes
