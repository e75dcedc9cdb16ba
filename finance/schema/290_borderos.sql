-- Payment borderôs: the numbers are taken as the highest plus one under the numbering lock,
-- read through these indexes.
CREATE INDEX IF NOT EXISTS qix_bordero_number
  ON QIX_Bordero (voq_digit_number(btrim(bord_docu_numb::text)));
CREATE INDEX IF NOT EXISTS qix_bordero_titulos_bordero ON QIX_Bordero_Titulos (brti_bord_fkey);
