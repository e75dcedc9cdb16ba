#include "registers/screens/simple/code_name_register_form.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

CodeNameRegisterForm::CodeNameRegisterForm(const CodeNameRegister& reg)
    : SimpleRegisterForm(reg.form, {reg.form.table, std::string(reg.form.alias) + "_pkey",
                                    KeyScope::Company, 3, reg.references}),
      alias_(reg.form.alias),
      desc_caption_(reg.desc_caption),
      numeric_code_(reg.numeric_code) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMROS");
  txtDesc.SetMaxLength(40);
  txtDesc.SetBackColor(0xCEFDFD);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("&Código", txtCode).field("&Nome", txtDesc).buttons({cmdClose});
}

void CodeNameRegisterForm::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, column("code")));
  txtDesc.SetText(core::text_of(row, column("desc")));
}

ColumnValues CodeNameRegisterForm::values(bool inserting) {
  ColumnValues v;
  if (inserting) v.emplace_back(column("ente"), db::Value(Session().CompanyCode));
  v.emplace_back(column("code"), db::Value(typed_code()));
  v.emplace_back(column("desc"), db::Value(vb::Trim(txtDesc.Text())));
  return v;
}

std::vector<std::string> CodeNameRegisterForm::invalid_fields() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || (numeric_code_ && !Voq_Proc::IsNumber(db::Value(txtCode.Text())))) {
    invalid.emplace_back("Código");
  }
  if (vb::Trim(txtDesc.Text()).empty()) invalid.emplace_back(desc_caption_);
  return invalid;
}

}  // namespace registers
