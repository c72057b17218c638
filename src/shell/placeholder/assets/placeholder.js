// Stands in for the interface until it is built into ui/dist: shows the
// window the way the interface does, and says what it is.
const bridge = window.__QUORVEL__;
let shown = false;

async function showWindowOnce(reason) {
  if (shown) return;
  shown = true;
  try {
    await bridge.window.show();
    console.info("[quorvel] window shown via " + reason);
  } catch (error) {
    console.warn("[quorvel] window show failed (" + reason + "):", error);
    shown = false;
  }
}

const root = document.getElementById("root");
const strip = document.createElement("div");
strip.className = "drag-strip";
strip.setAttribute("data-quorvel-drag-region", "");
const title = document.createElement("h1");
title.textContent = "Quorvel";
const note = document.createElement("p");
note.textContent = "The interface has not been built yet.";
const version = document.createElement("p");
root.append(strip, title, note, version);
bridge?.app.getVersion().then((v) => (version.textContent = "Version " + v), () => {});

setTimeout(() => showWindowOnce("ready"), 0);
setTimeout(() => showWindowOnce("failsafe"), 1500);
