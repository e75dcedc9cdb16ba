-- The code tables of item taxation that the parameters editor lists as the defaults of a new
-- product, with the columns known so far; the issues that build this area complete them.

-- ICMS origin of the goods (one character).
CREATE TABLE Situacao_Tributaria_A (
  stra_pkey citext PRIMARY KEY,
  stra_desc citext
);

-- ICMS tax situation (two characters).
CREATE TABLE Situacao_Tributaria (
  sitr_code citext PRIMARY KEY,
  sitr_desc citext
);

-- IPI, PIS and COFINS tax situations (two characters each).
CREATE TABLE Situacao_Tributaria_IPI (
  csti_pkey citext PRIMARY KEY,
  csti_descricao citext
);
CREATE TABLE Situacao_Tributaria_PIS (
  cstp_pkey citext PRIMARY KEY,
  cstp_descricao citext
);
CREATE TABLE Situacao_Tributaria_COFINS (
  cstc_pkey citext PRIMARY KEY,
  cstc_descricao citext
);

-- Item types of the SPED fiscal file (two characters).
CREATE TABLE SPED_Tipo_Item (
  spti_pkey citext PRIMARY KEY,
  spti_desc citext
);

-- IPI framing codes (three characters) and the situation group each belongs to.
CREATE TABLE SPED_Codigo_Enquadramento_IPI (
  spcei_id citext PRIMARY KEY,
  spcei_grupo_cst citext
);
