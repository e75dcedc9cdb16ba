-- The numbering of quality (non-conformity) reports reads their numbers by value.
CREATE INDEX IF NOT EXISTS rqd_number_value ON RQD (voq_digit_number(btrim(rrqd_docu_numb::text)));
