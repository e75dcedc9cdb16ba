#include "forms/attributes/custom_attribute_store.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "platform/db/value.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace forms::attributes {

void insert_attribute(const NewAttribute& attribute) {
  const std::string& value = attribute.default_value;
  const db::Value none = db::Value::null();
  Cls_Record rec;
  rec.DatabaseType(Cls_Record::kQuotedDates);
  rec.AddNew("Custom_Attributes");
  rec.Fd("cttr_pkey", "NewId()", Cls_Record::kRawSql);
  rec.Fd("cttr_name", attribute.name, Cls_Record::kText);
  rec.Fd("cttr_description", attribute.description, Cls_Record::kText);
  const char type = attribute.type;
  rec.Fd("cttr_type", std::string(1, type), Cls_Record::kText);
  if (type == 'B') {
    rec.Fd("cttr_default_value_string", none, Cls_Record::kText);
    rec.Fd("cttr_default_value_numeric", none, Cls_Record::kRawSql);
    rec.Fd("cttr_default_value_datetime", none, Cls_Record::kDate);
    if (!value.empty())  // without a default the column keeps the table's own
      rec.Fd("cttr_default_value_boolean", vb::UCase(value) == "V" ? 1 : 0, Cls_Record::kBoolean);
  } else {
    const bool given = !value.empty();
    rec.Fd("cttr_default_value_string", type == 'S' && given ? db::Value(value) : none,
           Cls_Record::kText);
    if (type == 'N' && given)
      rec.Fd("cttr_default_value_numeric", vb::CDbl(value), Cls_Record::kDouble);
    else
      rec.Fd("cttr_default_value_numeric", none, Cls_Record::kRawSql);
    rec.Fd("cttr_default_value_datetime", type == 'D' && given ? db::Value(vb::CDate(value)) : none,
           Cls_Record::kDate);
    rec.Fd("cttr_default_value_boolean", none, Cls_Record::kRawSql);
  }
  rec.Fd("cttr_required", attribute.required, Cls_Record::kBoolean);
  rec.Fd("cttr_number_mask", attribute.number_mask, Cls_Record::kText);
  rec.Fd("cttr_use_in_customer", attribute.use_in_customer, Cls_Record::kBoolean);
  rec.Fd("cttr_use_in_product", attribute.use_in_product, Cls_Record::kBoolean);
  rec.Fd("cttr_use_in_oper_and_activ", attribute.use_in_oper_and_activ, Cls_Record::kBoolean);
  rec.Fd("cttr_oper_fkey", attribute.oper_key, Cls_Record::kText);
  rec.Fd("cttr_inicio_apontamento", attribute.at_start_of_appointment, Cls_Record::kBoolean);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace forms::attributes
