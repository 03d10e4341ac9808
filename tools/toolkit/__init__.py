"""The content toolkit: what the level and scene generators in tools/ are made of.

  palette   the colours, one value each
  blocks    objects, components, responses, template instances, meshes, colliders, sounds, placing
  paths     At("Step/Object"): references by place, written as relative paths
  level     rings, routes, parking points, cameras, intro shots, and `chain`, which makes a level of steps
  machines  the machines as templates (Prefabs/NAME, Prefabs/Looks/NAME) and how levels instance them
  town      the town and the places in it (the new road, the warehouse, the water plant)
  road      the road tasks: tile strips, the unload set-up, loading bays
  ui, hud   HUD blocks, and the HUD with its control panels (one entry each)
  panels    the control panels, in one vocabulary: each button its action and its key
  scenes    the gameplay scenes (one entry each)
  output    writing the files, and --check
  png       PNG pictures: read, cut, shrink, write (the mission pictures)

docs/content-toolkit.md says how to add a level, a machine, a panel and a scene.
"""
