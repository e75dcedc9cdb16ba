-- The next title code is the highest code of the company and year plus one: these indexes
-- give it from their end, for the company and year the search compares, instead of the
-- whole titles table read and sorted at every title an invoicing run writes.
CREATE INDEX IF NOT EXISTS account_toreceive_code_sequence
  ON Account_ToReceive (tore_ente, tore_year, voq_digit_number(btrim(tore_code::text)));
CREATE INDEX IF NOT EXISTS account_topay_code_sequence
  ON Account_ToPay (topa_ente, topa_year, voq_digit_number(btrim(topa_code::text)));
