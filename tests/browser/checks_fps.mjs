export const fpsChecks = [];
