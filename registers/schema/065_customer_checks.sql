-- The customer card's duplicate checks and warnings compare names and e-mail addresses
-- ignoring case, accents and surrounding blanks, and documents by their trimmed text; these
-- indexes let each check read one entry instead of every customer.
CREATE INDEX IF NOT EXISTS customer_desc_folded ON Customer (btrim(voq_unaccent(cust_desc::text)));
CREATE INDEX IF NOT EXISTS customer_inet_mail_folded
  ON Customer (btrim(voq_unaccent(cust_inet_mail::text)));
CREATE INDEX IF NOT EXISTS customer_docu_01_trimmed ON Customer (btrim(cust_docu_01::text));
CREATE INDEX IF NOT EXISTS customer_docu_02_trimmed ON Customer (btrim(cust_docu_02::text));
CREATE INDEX IF NOT EXISTS customer_code ON Customer (cust_code);
