-- The sample training entity's actions (file 51) as the department's data and the
-- screens' own saves leave them: application data with the action's name and type,
-- granted figures, the authorised person, and a justification row each with the
-- grant and the hours and dates the action's screens store.
INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACFECINI, BSACFECFIN,
  BSACDENOM, BSACTIPOAC) VALUES
  ('G00654321', '000', 51, 1, '2005-02-01', '2005-06-30', 'Curso de soldadura', 1),
  ('G00654321', '000', 51, 2, '2005-02-01', '2005-06-30', 'Curso de electricidad con prácticas', 2),
  ('G00654321', '000', 51, 3, '2005-02-01', '2005-06-30', 'Prácticas en empresas', 3),
  ('G00654321', '000', 51, 4, '2005-02-01', '2005-06-30', 'Acción asesorada', 4),
  ('G00654321', '000', 51, 5, '2005-02-01', '2005-06-30', 'Acción asesorada con formación complementaria', 5),
  ('G00654321', '000', 51, 6, '2005-02-01', '2005-06-30', 'Seminarios de empleo', 6),
  ('G00654321', '000', 51, 7, '2005-02-01', '2005-06-30', 'Publicaciones', 7),
  ('G00654321', '000', 51, 8, '2005-02-01', '2005-06-30', 'Maquetas y modelos', 8),
  ('G00654321', '000', 51, 9, '2005-02-01', '2005-06-30', 'Seminarios y publicaciones', 9),
  ('G00654321', '000', 51, 10, '2005-02-01', '2005-06-30', 'Formación individual con prácticas', 12),
  ('G00654321', '000', 51, 11, '2005-03-01', '2005-10-31', 'Guía digital de recursos para el empleo', 16);
INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACDURHOR_F, BSACNUMPAR_F,
  BSACSUBV_F, BSACTIPOAC_F) VALUES
  ('G00654321', '000', 51, 1, 100, 10, 12000, 1),
  ('G00654321', '000', 51, 2, 100, 10, 12000, 2),
  ('G00654321', '000', 51, 3, 100, 10, 12000, 3),
  ('G00654321', '000', 51, 4, 100, 10, 12000, 4),
  ('G00654321', '000', 51, 5, 100, 10, 12000, 5),
  ('G00654321', '000', 51, 6, 100, 10, 12000, 6),
  ('G00654321', '000', 51, 7, 100, 10, 12000, 7),
  ('G00654321', '000', 51, 8, 100, 10, 12000, 8),
  ('G00654321', '000', 51, 9, 100, 10, 12000, 9),
  ('G00654321', '000', 51, 10, 100, 10, 12000, 12),
  ('G00654321', '000', 51, 11, 100, 10, 12000, 16);
INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI, BSAUNUMEXP, BSAUDNI, BSAULETRA, BSAUNOMAPE) VALUES
  ('G00654321', '000', 51, '87654321', 'X', 'MIREN ORUE');
INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTRSUBV, BSTRHORA, BSTRFINI,
  BSTRFFIN) VALUES
  ('G00654321', '000', 51, 1, 12000, 100, '2005-02-01', '2005-05-31'),
  ('G00654321', '000', 51, 2, 12000, 100, '2005-03-01', '2005-07-15'),
  ('G00654321', '000', 51, 3, 12000, 100, '2005-04-01', '2005-06-30'),
  ('G00654321', '000', 51, 4, 12000, 60, '2005-03-01', '2005-06-30'),
  ('G00654321', '000', 51, 5, 12000, 80, '2005-03-01', '2005-07-31'),
  ('G00654321', '000', 51, 6, 12000, 12, '2005-03-07', '2005-05-16'),
  ('G00654321', '000', 51, 7, 12000, 0, NULL, NULL),
  ('G00654321', '000', 51, 8, 12000, 100, '2005-02-01', '2005-07-15'),
  ('G00654321', '000', 51, 9, 12000, 0, NULL, NULL),
  ('G00654321', '000', 51, 10, 12000, 0, NULL, NULL),
  ('G00654321', '000', 51, 11, 12000, 0, NULL, NULL);
-- The totals as the cost screens store them: no costs (action 1's come with
-- its rows, tr-29), so the whole grant is still to justify.
UPDATE TBBSTRAC_J SET BSTRCOST = 0, BSTRSUBJ = -BSTRSUBV, BSTRCPPR = 0, BSTRLEAM = 0,
  BSTRCPEX = 0, BSTRCONS = 0, BSTRMDID = 0, BSTRLEAL = 0, BSTRVARI = 0, BSTRGEST = 0,
  BSTRGEST_JA = 0
  WHERE BSTRNIF = 'G00654321' AND BSTRDIS = '000' AND BSTRNEXP = 51;
-- Action 1 deducts no VAT (its invoices carry it as cost).
UPDATE TBBSTRAC_J SET BSTRREDE = 'A', BSTRPRAP = 0
  WHERE BSTRNIF = 'G00654321' AND BSTRDIS = '000' AND BSTRNEXP = 51 AND BSTRNRO = 1;
-- The seminars' initial report complete: dissemination and action data saved,
-- the seminars (tr-31) complete, their attendees entered seminar by seminar.
UPDATE TBBSTRAC_J SET BSTRA111 = 'Logotipo del departamento en los carteles y en la web.',
  BSTRA112 = 'Mención del Fondo Social Europeo en los carteles y folletos.',
  BSTRBRDE = 'Dos seminarios sobre la búsqueda de empleo y el autoempleo.',
  BSTRPROG = 'Técnicas de búsqueda de empleo; puesta en marcha de un negocio propio.',
  BSTRDOCE = 'Guía de recursos para el empleo.', BSTRCHDP = -1, BSTRCHDJ = -1,
  BSTROKAD = -1, BSTROKPI = -1, BSTROKPF = -1, BSTROKII = -1
  WHERE BSTRNIF = 'G00654321' AND BSTRDIS = '000' AND BSTRNEXP = 51 AND BSTRNRO = 6;
-- The participants' training rows; the course-with-practice participant has the
-- practice defaults a created row gets.
INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, BSPADNI,
  BSPAIDEN, BSPALETR, BSPAPRAC, BSPANHOR) VALUES
  ('G00654321', '000', 'GV', 51, 1, 0, '11111111', 'D', 'H', 0, NULL),
  ('G00654321', '000', 'GV', 51, 1, 0, '22222222', 'D', 'J', 0, NULL),
  ('G00654321', '000', 'GV', 51, 2, 0, '33333333', 'D', 'P', -1, 0),
  ('G00654321', '000', 'GV', 51, 10, 0, '44444444', 'D', 'A', 0, NULL);
