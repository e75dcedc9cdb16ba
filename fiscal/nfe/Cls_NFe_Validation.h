// Cls_NFe_Validation: whether the recipient and the carrier of a sales order or an outgoing
// document carry what an NF-e needs (name length, a customer type that allows invoicing, an
// active customer, state, CPF/CNPJ, state registration, district, number, an IBGE city, a
// country with a BACEN code, the carrier's documents and state, an export's place of
// shipment), and whether the document's NF-e XML meets the published schemas. Nothing is
// stopped here: each failed check becomes a critical pendency of the security object the
// caller passes, and Validate says whether any pendency is there.
#pragma once

#include <string>

class Cls_Security;
namespace db {
class Recordset;
}

namespace fiscal {

class Cls_NFe_Validation {
 public:
  // Loads the snapshot from a sales order (its customer, series and carrier); a key with no
  // order keeps the previous values.
  void VoqLoad_SellOrder(const std::string& sVivi_Pkey);
  // Loads the snapshot from an outgoing document: the recipient's name and state as written
  // on the document, its customer's documents and address, its carrier and place of shipment.
  void VoqLoad_Fiou(const std::string& sFiou_Pkey);
  // Runs every check, adding one pendency (kind 2) per failure; true when the security object
  // holds no pendency afterwards (those added before count as well).
  bool Validate(Cls_Security& objSecurity) const;
  // Builds the NF-e 4.00 XML of the outgoing document and checks it against the schema package
  // in force: each problem that keeps it from being built and each field the schema refuses
  // (in Portuguese, naming the field by its tag path) becomes one critical pendency. True when
  // it added none.
  static bool Validate_XML(const std::string& sFiou_Pkey, Cls_Security& objSecurity);

 private:
  void load(db::Recordset& rs);

  bool from_sell_order_ = false;
  bool from_fiou_ = false;
  bool model_55_ = false;
  std::string name_, customer_type_, status_, state_, customer_, entity_, docu_01_, docu_02_;
  std::string district_, number_, city_, country_;
  std::string carrier_, carrier_docu_01_, carrier_docu_02_, carrier_entity_, carrier_state_;
  std::string shipment_place_, shipment_state_;
};

}  // namespace fiscal
