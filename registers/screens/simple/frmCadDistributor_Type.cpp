#include "registers/screens/simple/frmCadDistributor_Type.h"

#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

frmCadDistributor_Type::frmCadDistributor_Type()
    : SimpleRegisterForm({"frmCadDistributor_Type", "Tipos de Fornecedor", "Distributor_Type",
                          "dity", "dity_desc", "dity_pkey"},
                         {"Distributor_Type",
                          "dity_pkey",
                          KeyScope::Code,
                          5,
                          {{"Distributor", "dist_dity_fkey", "Fornecedores"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(5);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(0xC0FFFF);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(cmbToolbar)
      .wide(lblInfo)
      .field("Código:", txtCode)
      .field("Nome:", txtDesc)
      .wide(fraComportamento)
      .buttons({cmdClose});
  ui::Placement behaviour(fraComportamento);
  for (const Switch& s : switches()) {
    s.box->SetTag("R");
    behaviour.field(*s.box);
  }
}

std::vector<frmCadDistributor_Type::Switch> frmCadDistributor_Type::switches() {
  return {{&chkDocu_01, "dity_obrg_cnpj_cpf"},
          {&chkDocu_02, "dity_obrg_ie_rg"},
          {&chkEndereco, "dity_obrg_adrr"},
          {&chkCidade, "dity_obrg_city"},
          {&chkUF, "dity_obrg_stat"},
          {&chkTelefone, "dity_obrg_phon"},
          {&chkRamo, "dity_obrg_ramo"},
          {&chkData_Nasc, "dity_obrg_data_nasc"},
          {&chkEmail_Comer, "dity_obrg_email_comerc"},
          {&chkEmail_Nfe_1, "dity_obrg_email_nfe"}};
}

bool frmCadDistributor_Type::Exist() {
  return store().load(filled_code(txtCode.Text(), 5)).has_value();
}

void frmCadDistributor_Type::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "dity_code"));
  txtDesc.SetText(core::text_of(row, "dity_desc"));
  for (const Switch& s : switches()) s.box->SetValue(core::flag(row, s.column) ? 1 : 0);
}

ColumnValues frmCadDistributor_Type::values(bool inserting) {
  ColumnValues v;
  if (inserting) v.emplace_back("dity_code", db::Value(typed_code()));
  v.emplace_back("dity_desc", db::Value(vb::Trim(txtDesc.Text())));
  for (const Switch& s : switches())
    v.emplace_back(s.column, db::Value(s.box->Value() == 1 ? 1 : 0));
  return v;
}

std::vector<std::string> frmCadDistributor_Type::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace registers
