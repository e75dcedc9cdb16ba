-- Columns and registers of this area that the parameters editor lists and looks up, with the
-- columns known so far; the issues that build these registers complete them in later files.

-- Movement types: code, description and whether inbound documents may use them.
ALTER TABLE Moviment_Type
  ADD COLUMN moty_code citext,
  ADD COLUMN moty_desc citext,
  ADD COLUMN moty_entrada_notas boolean DEFAULT false;

-- Financial movement types: code, description, state (0 active), whether they settle the title
-- and whether a settlement also posts a bank movement.
ALTER TABLE Moviment_Finance_Type
  ADD COLUMN mofi_code citext,
  ADD COLUMN mofi_desc citext,
  ADD COLUMN mofi_stat smallint DEFAULT 0,
  ADD COLUMN mofi_quit boolean DEFAULT false,
  ADD COLUMN mofi_gera_banco boolean DEFAULT false;

-- Employees are keyed by company, site and code; the code is what users type.
ALTER TABLE Employee
  ADD COLUMN empl_code citext;

-- Carriers, keyed by company and code.
CREATE TABLE carrier (
  carr_pkey citext PRIMARY KEY,
  carr_code citext,
  carr_desc citext
);

-- Payment terms (installment conditions), keyed by company and code.
CREATE TABLE installmenting (
  tall_pkey citext PRIMARY KEY,
  tall_code citext,
  tall_desc citext
);

-- Positions (portfolios) of receivable and payable titles.
CREATE TABLE Account_Position (
  acpo_pkey citext PRIMARY KEY,
  acpo_code citext,
  acpo_desc citext
);

-- Payment types; card ones are flagged.
CREATE TABLE Account_Payment_Type (
  acpa_pkey citext PRIMARY KEY,
  acpa_code citext,
  acpa_nome citext,
  acpa_cartao boolean DEFAULT false
);
