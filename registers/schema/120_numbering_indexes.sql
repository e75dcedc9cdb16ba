-- The search for a register's highest code reads from the end of these indexes instead of
-- scanning the table: the number of the key's last code-size characters, after the company
-- (and the branch, where codes are numbered per branch) that the search compares.
CREATE INDEX IF NOT EXISTS account_payment_type_key_number
  ON Account_Payment_Type (voq_digit_number(right(acpa_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS account_position_key_number
  ON Account_Position (lower(acpo_ente::text), voq_digit_number(right(acpo_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS canais_key_number
  ON Canais (voq_digit_number(right(cana_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS carrier_key_number
  ON Carrier (lower(carr_ente::text), voq_digit_number(right(carr_pkey::text, 4)));
CREATE INDEX IF NOT EXISTS customer_type_key_number
  ON Customer_Type (voq_digit_number(right(cuty_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS distributor_key_number
  ON Distributor (lower(dist_ente::text), voq_digit_number(right(dist_pkey::text, 6)));
CREATE INDEX IF NOT EXISTS employee_key_number
  ON Employee (lower(empl_ente::text), lower(empl_site::text), voq_digit_number(right(empl_pkey::text, 7)));
CREATE INDEX IF NOT EXISTS historicos_financeiros_key_number
  ON Historicos_Financeiros (lower(hifn_ente::text), voq_digit_number(right(hifn_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS historicos_fiscais_key_number
  ON Historicos_Fiscais (voq_digit_number(right(hifs_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS installmenting_key_number
  ON Installmenting (lower(tall_ente::text), voq_digit_number(right(tall_pkey::text, 4)));
CREATE INDEX IF NOT EXISTS moviment_finance_type_key_number
  ON Moviment_Finance_Type (lower(mofi_ente::text), voq_digit_number(right(mofi_pkey::text, 4)));
CREATE INDEX IF NOT EXISTS moviment_type_key_number
  ON Moviment_Type (lower(moty_ente::text), voq_digit_number(right(moty_pkey::text, 4)));
CREATE INDEX IF NOT EXISTS pontuacao_beneficiarios_key_number
  ON Pontuacao_Beneficiarios (voq_digit_number(right(pobe_pkey::text, 5)));
CREATE INDEX IF NOT EXISTS seller_key_number
  ON Seller (voq_digit_number(right(sell_pkey::text, 7)));
CREATE INDEX IF NOT EXISTS setores_key_number
  ON setores (lower(sres_ente::text), voq_digit_number(right(sres_pkey::text, 3)));
