-- Billing groups of a branch: each row names one product of one group, or only declares the
-- group (a catch-all group "SERVICOS" or "PRODUTOS"), with the series and movement type of the
-- group's documents. The invoicing run's split reads it; its register form is not built yet.
CREATE TABLE Produto_Grupo_Faturamento (
  prgrf_pkey citext PRIMARY KEY DEFAULT NEWID(),
  prgrf_site citext,
  prgrf_grupo citext,
  prgrf_seri_fkey citext,
  prgrf_moty_fkey citext,
  prgrf_prod_fkey citext
);
CREATE INDEX produto_grupo_faturamento_site ON Produto_Grupo_Faturamento (prgrf_site);
