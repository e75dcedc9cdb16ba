-- The directive that lets a user change the permitted posting period of a module (the console's
-- double click on the period opens its dialog); a user without it only sees the period.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frmPeriodo_Lancamento',
       name
FROM (VALUES ('ALTERAR PERÍODO PERMITIDO')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
