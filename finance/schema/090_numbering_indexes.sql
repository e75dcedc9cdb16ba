-- The search for a register's highest code reads from the end of these indexes instead of
-- scanning the table: the number of the key's last code-size characters, after the company
-- (and the branch, where codes are numbered per branch) that the search compares.
CREATE INDEX IF NOT EXISTS account_key_number
  ON Account (lower(acco_ente::text), lower(acco_site::text), voq_digit_number(right(acco_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS account_group_key_number
  ON Account_Group (lower(accg_ente::text), lower(accg_site::text), voq_digit_number(right(accg_pkey::text, 4)));
CREATE INDEX IF NOT EXISTS bank_key_number
  ON Bank (lower(bank_ente::text), voq_digit_number(right(bank_pkey::text, 3)));
