-- The fields the users add to the system themselves: one row per attribute, with its type,
-- the default of that type (the other defaults NULL), its number mask, the record kind it
-- belongs to and, for operations and activities, the operation and the moment of the shop-floor
-- appointment at which its value is collected.
CREATE TABLE Custom_Attributes (
  cttr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cttr_name citext,
  cttr_description citext,
  cttr_type citext,                          -- S text, N number, D date and time, B true or false
  cttr_default_value_string citext,
  cttr_default_value_numeric numeric(28,8),
  cttr_default_value_datetime timestamp,
  cttr_default_value_boolean smallint,
  cttr_required smallint DEFAULT 0,
  cttr_number_mask citext,
  cttr_use_in_customer smallint DEFAULT 0,
  cttr_use_in_product smallint DEFAULT 0,
  cttr_use_in_oper_and_activ smallint DEFAULT 0,
  cttr_oper_fkey citext,
  cttr_inicio_apontamento smallint DEFAULT 0
);
CREATE INDEX custom_attributes_oper ON Custom_Attributes (cttr_oper_fkey);
