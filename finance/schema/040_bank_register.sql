-- The bank register's columns: a bank number is kept once per company.
ALTER TABLE Bank
  ADD COLUMN IF NOT EXISTS bank_ente citext;

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Bank', 'bank', 3, 'Bancos', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
