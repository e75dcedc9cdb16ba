-- Promissory notes, one row each.
CREATE TABLE IF NOT EXISTS Promissory_Document (
  pryd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pryd_document citext,
  pryd_due__date timestamp,
  pryd_regi_date timestamp,
  pryd_favorecido citext,
  pryd_cust_fkey citext,
  pryd_value numeric(19, 4),
  pryd_avalista_1 citext,
  pryd_avalista_2 citext,
  pryd_objeto citext,
  pryd_praca_pagavel citext,
  pryd_memo citext,
  pryd_data_assinatura timestamp
);
CREATE INDEX IF NOT EXISTS promissory_document_customer ON Promissory_Document (pryd_cust_fkey);
